/*
 * Presents the painted page to screen readers as a tree of accessible objects. The factory gives
 * Qt an interface for the view, for each AccessiblePart and for the dialogs' painted texts; it
 * must be installed before Qt can use it. AccessibleViewState keeps one AccessiblePart per
 * readable part of the current page, and the interfaces fetch their texts from the page again on
 * each question. PageChanged and Poll bring the objects in line with the page and send events for
 * changed texts, held back by one throttle per part.
 */
#include "gui/accessible_view.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>

#include "core/report_contents.h"
#include "drawing/display_page.h"
#include "drawing/experiment_page.h"
#include "drawing/graph_page.h"
#include "drawing/report_page.h"
#include "gui/experiment_dialogs.h"
#include "gui/page_view.h"
#include "gui/qt_text.h"

namespace zorvel {

namespace {

QString Plain(const std::string& text) {
    return ReadableText(text);
}

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << Plain(line);
    return out.join(QStringLiteral("; "));
}

// Returned by reference so that SetAccessibilityListener can assign through it; the static inside
// the function is built at first use.
AccessibilityListener& Listener() {
    static AccessibilityListener listener;
    return listener;
}

// Whether anyone hears the events: the platform's bridge (AT-SPI with a reader running) or a
// listener in the process. Without either nothing is composed on the ticks.
bool ReaderListening() {
    return QAccessible::isActive() || Listener() != nullptr;
}

// The listener in the process hears the event first, then Qt passes it to the platform.
void Send(QAccessibleEvent& event) {
    if (Listener()) Listener()(event);
    QAccessible::updateAccessibility(&event);
}

// The event lives on the stack, so a listener must not keep its address after returning.
void Tell(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    Send(event);
}

// The part's texts as of now; none when the page no longer has it.
std::optional<ReadablePart> PartData(const AccessiblePart* part) {
    // Composes all parts of the page and takes out the one at the stored index. A different role
    // at that index means the page has changed since the object was made, and counts as gone.
    // Callers therefore have to handle an empty result on each call.
    if (part == nullptr) return std::nullopt;
    AccessibleViewState* state = part->View().Accessibility();
    if (state == nullptr) return std::nullopt;
    std::vector<ReadablePart> parts = state->Parts();
    const auto at = static_cast<std::size_t>(part->Index());
    if (at >= parts.size() || parts[at].role != part->Role()) return std::nullopt;
    return std::move(parts[at]);
}

// Takes the widest of the heads and the rows: 3 heads with a row of 4 give 4 columns. Shorter rows
// then have positions without a text.
int ColumnCount(const ReadableTable& table) {
    std::size_t columns = table.heads.size();
    for (const auto& row : table.rows) columns = std::max(columns, row.size());
    return static_cast<int>(columns);
}

// An empty rectangle stays a null one instead of becoming a point on the screen; otherwise the
// view's coordinates become screen coordinates.
QRect ToGlobal(const QWidget& view, const Rect& r) {
    if (r.IsEmpty()) return {};
    return QRect(view.mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
}

// --- Table cells -----------------------------------------------------------------------------

// A cell (row >= 0) or a column head (row -1) of a table part. Its text is read from the
// part on every question, so it is always the drawn one.
class AccessibleTableCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleTableCell(AccessiblePart* part, int row, int column)
        : m_part(part), m_row(row), m_column(column) {}

    // A cell turns invalid by itself when its row or column leaves the table, since the text is
    // looked up anew.
    bool isValid() const override { return Text().has_value(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_part != nullptr ? QAccessible::queryAccessibleInterface(m_part) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        return Text().value_or(QString());
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A cell has no rectangle of its own and answers with that of the whole table.
    QRect rect() const override {
        QAccessibleInterface* table = parent();
        return table != nullptr ? table->rect() : QRect();
    }
    QAccessible::Role role() const override {
        return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // A head reports row 0, as -1 is no valid index; only its role tells it from a cell of the
    // first row.
    int rowIndex() const override { return std::max(m_row, 0); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // No value means that the position does not exist; an empty string is a cell that exists and
    // is blank.
    std::optional<QString> Text() const {
        const std::optional<ReadablePart> data = PartData(m_part);
        if (!data) return std::nullopt;
        const ReadableTable& t = data->table;
        const auto c = static_cast<std::size_t>(m_column);
        if (m_row < 0) {
            if (c >= t.heads.size()) return std::nullopt;
            return Plain(t.heads[c]);
        }
        const auto r = static_cast<std::size_t>(m_row);
        if (r >= t.rows.size() || c >= t.rows[r].size()) return std::nullopt;
        return Plain(t.rows[r][c]);
    }

    // Becomes null when the part is deleted, so a cell that outlives it answers with nothing
    // instead of reading freed memory.
    QPointer<AccessiblePart> m_part;
    int m_row;
    int m_column;
};

// --- Parts -----------------------------------------------------------------------------------

class AccessiblePartInterface : public QAccessibleObject,
                                public QAccessibleTableInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleValueInterface {
public:
    explicit AccessiblePartInterface(AccessiblePart* part) : QAccessibleObject(part) {}
    // The cells are registered with Qt under ids of their own, so they would remain there if they
    // were not deleted here.
    ~AccessiblePartInterface() override { ForgetCells(); }

    AccessiblePart* Part() const { return static_cast<AccessiblePart*>(object()); }
    std::optional<ReadablePart> Data() const { return PartData(Part()); }

    QAccessibleInterface* parent() const override {
        return Part() != nullptr ? QAccessible::queryAccessibleInterface(&Part()->View()) : nullptr;
    }
    // Children are the heads first, then the cells row by row with every row counted at full
    // width: 3 heads and 2 rows of 3 columns give 9.
    int childCount() const override {
        const auto data = Data();
        if (!data || data->role != ReadableRole::Table) return 0;
        return static_cast<int>(data->table.heads.size()) +
               static_cast<int>(data->table.rows.size()) * ColumnCount(data->table);
    }
    QAccessibleInterface* child(int index) const override {
        const auto data = Data();
        if (!data || data->role != ReadableRole::Table || index < 0) return nullptr;
        const int heads = static_cast<int>(data->table.heads.size());
        if (index < heads) return Cell(-1, index);
        const int columns = ColumnCount(data->table);
        if (columns == 0) return nullptr;
        // With 3 heads and 3 columns, index 7 is 4 places past the heads, which is row 1, column
        // 1.
        return cellAt((index - heads) / columns, (index - heads) % columns);
    }
    // The inverse of child: row 1, column 1 with 3 heads and 3 columns gives 3 + 3 + 1 = 7. The
    // role is tested first because a head's rowIndex is 0 and would count as a cell.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const AccessibleTableCell*>(child);
        const auto data = Data();
        if (cell == nullptr || !data) return -1;
        const int heads = static_cast<int>(data->table.heads.size());
        if (cell->role() == QAccessible::ColumnHeader) return cell->columnIndex();
        return heads + cell->rowIndex() * ColumnCount(data->table) + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const auto data = Data();
        if (!data) return {};
        switch (t) {
            case QAccessible::Name:
                return Plain(data->name);
            case QAccessible::Description:
                if (data->role == ReadableRole::Table) {
                    // The lines around the grid: the solutions, the best trial.
                    QStringList lines;
                    if (!data->table.above.empty()) lines << JoinLines(data->table.above);
                    if (!data->table.below.empty()) lines << JoinLines(data->table.below);
                    return lines.join(QStringLiteral("; "));
                }
                return Plain(data->description);
            // Gives the value in words; the number itself goes through currentValue.
            case QAccessible::Value:
                return data->role == ReadableRole::Value ? Plain(data->description) : QString();
            default:
                return {};
        }
    }
    QRect rect() const override {
        const auto data = Data();
        return data && Part() != nullptr ? ToGlobal(Part()->View(), data->rect) : QRect();
    }
    QAccessible::Role role() const override {
        // A deleted part is treated as a description and so reported as a graphic.
        switch (Part() != nullptr ? Part()->Role() : ReadableRole::Description) {
            case ReadableRole::Value:
                return QAccessible::Slider;
            case ReadableRole::Table:
                return QAccessible::Table;
            case ReadableRole::Text:
                return QAccessible::EditableText;
            case ReadableRole::Description:
                break;
        }
        return QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (Part() != nullptr && Part()->Role() == ReadableRole::Text) s.multiLine = true;
        // The object may exist for a while after its part has left the page; until the next
        // rebuild it is marked invisible.
        if (!Data()) s.invisible = true;
        return s;
    }
    // The casts matter: each base class lies at its own place inside the object, and the caller
    // reads the untyped pointer as exactly the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override {
        const ReadableRole r = Part() != nullptr ? Part()->Role() : ReadableRole::Description;
        if (t == QAccessible::TableInterface && r == ReadableRole::Table) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        if (t == QAccessible::TextInterface && r == ReadableRole::Text) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::ValueInterface && r == ReadableRole::Value) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return nullptr;
    }

    // Table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column is checked against the widest row, so a short row still yields a cell there,
    // which then reports itself as invalid.
    QAccessibleInterface* cellAt(int row, int column) const override {
        const auto data = Data();
        if (!data || row < 0 || column < 0 || row >= static_cast<int>(data->table.rows.size()) ||
            column >= ColumnCount(data->table)) {
            return nullptr;
        }
        return Cell(row, column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        const auto data = Data();
        if (!data || column < 0 || column >= static_cast<int>(data->table.heads.size())) {
            return {};
        }
        return Plain(data->table.heads[static_cast<std::size_t>(column)]);
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override {
        const auto data = Data();
        return data ? ColumnCount(data->table) : 0;
    }
    int rowCount() const override {
        const auto data = Data();
        return data ? static_cast<int>(data->table.rows.size()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // After a reset, cells are made afresh on the next question and get new ids.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

    // The head of a column, for the cells.
    QAccessibleInterface* HeadCell(int column) const {
        const auto data = Data();
        if (!data || column < 0 || column >= static_cast<int>(data->table.heads.size())) {
            return nullptr;
        }
        return Cell(-1, column);
    }

    // Text (read only; the caret is kept so a reader can walk the lines).
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override {
        m_cursor = std::clamp(position, 0, characterCount());
    }
    // A negative or too large end means the end of the text, and the start is then held at or
    // below it, so the length is never negative. In a text of 10 characters, 4 to -1 gives the
    // last 6 and 12 to 20 gives an empty string.
    QString text(int startOffset, int endOffset) const override {
        const QString all = AllText();
        if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(AllText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    // Value.
    QVariant currentValue() const override {
        const auto data = Data();
        return data ? QVariant(data->value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        const auto data = Data();
        return data ? QVariant(data->maximum) : QVariant();
    }
    QVariant minimumValue() const override {
        const auto data = Data();
        return data ? QVariant(data->minimum) : QVariant();
    }
    QVariant minimumStepSize() const override { return 0.1; }

private:
    QString AllText() const {
        const auto data = Data();
        return data ? Plain(data->text) : QString();
    }
    // Makes a cell at the first question and returns the same one afterwards, so a reader sees one
    // stable object per position. Registering hands the cell to Qt, which is why only the id is
    // kept. Heads are stored under row -1.
    QAccessibleInterface* Cell(int row, int column) const {
        const auto key = std::make_pair(row, column);
        auto it = m_cells.find(key);
        if (it == m_cells.end()) {
            auto* cell = new AccessibleTableCell(Part(), row, column);
            it = m_cells.emplace(key, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    void ForgetCells() {
        for (const auto& [key, id] : m_cells) QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    int m_cursor = 0;
};

// Defined here because it needs the complete part interface. The list is empty for a head, for a
// deleted part and for a column beyond the last head.
QList<QAccessibleInterface*> AccessibleTableCell::columnHeaderCells() const {
    if (m_row < 0 || m_part == nullptr) return {};
    auto* table = dynamic_cast<AccessiblePartInterface*>(parent());
    QAccessibleInterface* head = table != nullptr ? table->HeadCell(m_column) : nullptr;
    if (head == nullptr) return {};
    return {head};
}

// --- The view --------------------------------------------------------------------------------

class AccessibleViewInterface : public QAccessibleWidget {
public:
    explicit AccessibleViewInterface(PageView* view) : QAccessibleWidget(view, QAccessible::Pane) {}

    PageView* View() const { return static_cast<PageView*>(widget()); }
    AccessibleViewState* State() const { return View()->Accessibility(); }

    QString text(QAccessible::Text t) const override {
        AccessibleViewState* state = State();
        if (state == nullptr) return QAccessibleWidget::text(t);
        if (t == QAccessible::Name) return Plain(state->Title());
        // Only the first description is read for the view, and Poll likewise reports a change on
        // the view only for that one.
        if (t == QAccessible::Description) {
            // The live picture of the page (the cell field), read with the focus on the view.
            for (const ReadablePart& part : state->Parts()) {
                if (part.role == ReadableRole::Description) return Plain(part.description);
            }
            return {};
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(Objects().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        // With 2 child widgets, index 3 is part 1.
        const auto at = static_cast<std::size_t>(index - widgets);
        const auto& objects = Objects();
        return at < objects.size() ? QAccessible::queryAccessibleInterface(objects[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const auto& objects = Objects();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (child->object() == objects[i]) {
                return QAccessibleWidget::childCount() + static_cast<int>(i);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // Returns a reference, so the empty case needs a vector that outlives the call. Asking can
    // itself rebuild stale objects through PartObjects, so part pointers obtained earlier may be
    // gone afterwards.
    const std::vector<AccessiblePart*>& Objects() const {
        static const std::vector<AccessiblePart*> none;
        AccessibleViewState* state = State();
        return state != nullptr ? state->PartObjects() : none;
    }
};

// --- Painted texts of the dialogs -------------------------------------------------------------

class AccessibleMarkedText : public QAccessibleWidget {
public:
    explicit AccessibleMarkedText(MarkedTextItem* item)
        : QAccessibleWidget(item, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* item = static_cast<const MarkedTextItem*>(widget());
        if (t == QAccessible::Name) return Plain(item->Text());
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        const auto* item = static_cast<const MarkedTextItem*>(widget());
        // The field is added to the base class's relations only when the caller's filter includes
        // this kind and the text belongs to a field.
        if ((match & QAccessible::Labelled) && item->Labelled() != nullptr) {
            if (QAccessibleInterface* field =
                    QAccessible::queryAccessibleInterface(item->Labelled())) {
                rels.append(qMakePair(field, QAccessible::Relation(QAccessible::Labelled)));
            }
        }
        return rels;
    }
};

// A null result lets Qt go on to its other factories. Qt keeps the interface returned here and
// deletes it with the object.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<PageView*>(object)) return new AccessibleViewInterface(view);
    if (auto* part = qobject_cast<AccessiblePart*>(object)) {
        return new AccessiblePartInterface(part);
    }
    if (auto* item = qobject_cast<MarkedTextItem*>(object)) return new AccessibleMarkedText(item);
    return nullptr;
}

}  // namespace

// The mark bytes are removed while the text is still single bytes; after the conversion they would
// be ordinary characters.
QString ReadableText(const std::string& text) {
    return FromAnsi(RemoveMarkBytes(text));
}

// An empty listener switches the reports in the process off again.
void SetAccessibilityListener(AccessibilityListener listener) {
    Listener() = std::move(listener);
}

void InstallAccessibility() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

// The index is the part's position in the page's list, and PartData relies on it; index and role
// together identify the part.
AccessiblePart::AccessiblePart(PageView& view, int index, ReadableRole role, QObject* parent)
    : QObject(parent), m_view(view), m_index(index), m_role(role) {
    setObjectName(QStringLiteral("part%1").arg(index));
}

// The view is the parent and deletes this object. The clock starts here because the throttles
// compare its elapsed times.
AccessibleViewState::AccessibleViewState(PageView& view) : QObject(&view), m_view(view) {
    m_clock.start();
}

std::vector<ReadablePart> AccessibleViewState::Parts() const {
    DisplayPage* page = m_view.CurrentPage();
    return page != nullptr ? page->ReadableParts() : std::vector<ReadablePart>{};
}

std::string AccessibleViewState::Title() const {
    const DisplayPage* page = m_view.CurrentPage();
    return page != nullptr ? page->AccessibleTitle() : std::string();
}

// The first part with something to copy wins; no value means that there is nothing to copy.
std::optional<std::string> AccessibleViewState::CopyText() const {
    for (const ReadablePart& part : Parts()) {
        if (!part.copyText.empty()) return part.copyText;
    }
    return std::nullopt;
}

// Decides by the kind of page without composing any text, so CopyText can still come back empty.
// Without a page the casts give null and the answer is false.
bool AccessibleViewState::CanCopy() const {
    const DisplayPage* page = m_view.CurrentPage();
    return dynamic_cast<const ReportPage*>(page) != nullptr ||
           dynamic_cast<const ExperimentPage*>(page) != nullptr ||
           dynamic_cast<const GraphPage*>(page) != nullptr;
}

// Compares only the number and the roles of the parts. A changed text is left to the throttles, as
// it needs no new objects.
bool AccessibleViewState::Matches(const std::vector<ReadablePart>& parts) const {
    if (parts.size() != m_objects.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].role != m_objects[i]->Role()) return false;
    }
    return true;
}

const std::vector<AccessiblePart*>& AccessibleViewState::PartObjects() {
    if (m_objectsStale) {
        // Cleared before rebuilding, because the events sent by Rebuild can make a listener ask
        // for the children again, which would otherwise start a second rebuild inside the first.
        m_objectsStale = false;
        Rebuild(Parts());
    }
    return m_objects;
}

void AccessibleViewState::Rebuild(const std::vector<ReadablePart>& parts) {
    const bool tell = ReaderListening();
    // The member list is emptied first, so a listener that asks during the events below does not
    // find objects about to be deleted.
    std::vector<AccessiblePart*> old = std::exchange(m_objects, {});
    for (AccessiblePart* object : old) {
        // Sent before the deletion, since the event refers to the object.
        if (tell) Tell(object, QAccessible::ObjectDestroyed);
        delete object;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        m_objects.push_back(new AccessiblePart(m_view, static_cast<int>(i), parts[i].role, this));
    }
    // Throttles and objects share their index, so both lists are renewed together.
    m_throttles.assign(parts.size(), AnnouncementThrottle{});
    // What the new parts say now is where the throttles start: only changes are told.
    const std::int64_t now = m_clock.elapsed();
    for (std::size_t i = 0; i < parts.size(); ++i) Offer(i, parts[i], now);
    if (tell) {
        // Sent last, when all objects and throttles exist and questions from a listener meet a
        // complete tree.
        for (AccessiblePart* object : m_objects) Tell(object, QAccessible::ObjectCreated);
    }
}

// Picks the text whose change counts as news for this kind of part, and returns whether it is to
// be told now. A value is compared by its description, not by its number, so a change that leaves
// the wording alone stays silent.
bool AccessibleViewState::Offer(std::size_t index, const ReadablePart& part, std::int64_t now) {
    const std::string& text = part.role == ReadableRole::Table  ? part.copyText
                              : part.role == ReadableRole::Text ? part.text
                                                                : part.description;
    return m_throttles[index].Offer(text, now);
}

// The objects are marked stale even when nobody listens; a reader that connects later then gets
// them rebuilt at its first question.
void AccessibleViewState::PageChanged() {
    m_objectsStale = true;
    if (!ReaderListening()) return;
    PartObjects();
    Tell(&m_view, QAccessible::NameChanged);
    Tell(&m_view, QAccessible::DescriptionChanged);
    // The focus does not move when the page under it changes, so the event is sent again by hand.
    if (m_view.hasFocus()) Tell(&m_view, QAccessible::Focus);
}

// Compares the page with what was last told and sends an event per changed part. The parts are
// composed once and used for the whole pass, so that indices, objects and throttles match.
void AccessibleViewState::Poll() {
    if (!ReaderListening()) return;
    const std::vector<ReadablePart> parts = Parts();
    if (m_objectsStale || !Matches(parts)) {
        // A part came or went (the bilayer's potential once shown): the tree changes.
        m_objectsStale = false;
        Rebuild(parts);
        Tell(&m_view, QAccessible::DescriptionChanged);
        // Rebuild has already offered the present texts to the new throttles, so there is nothing
        // further to tell in this pass.
        return;
    }
    const std::int64_t now = m_clock.elapsed();
    bool viewDescribed = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const ReadablePart& part = parts[i];
        AccessiblePart* object = m_objects[i];
        // Worked out before the throttle is asked, so a held back first description does not pass
        // its place to the second.
        const bool first = part.role == ReadableRole::Description && !viewDescribed;
        if (part.role == ReadableRole::Description) viewDescribed = true;
        if (!Offer(i, part, now)) continue;
        switch (part.role) {
            case ReadableRole::Description:
                Tell(object, QAccessible::DescriptionChanged);
                if (first) Tell(&m_view, QAccessible::DescriptionChanged);
                break;
            case ReadableRole::Value: {
                QAccessibleValueChangeEvent event(object, part.value);
                Send(event);
                break;
            }
            case ReadableRole::Table: {
                QAccessibleTableModelChangeEvent event(
                    object, QAccessibleTableModelChangeEvent::ModelReset);
                if (!QAccessible::isActive()) {
                    // The framework resets the table's cells only while it is active.
                    if (QAccessibleInterface* iface =
                            QAccessible::queryAccessibleInterface(object)) {
                        iface->tableInterface()->modelChange(&event);
                    }
                }
                Send(event);
                break;
            }
            case ReadableRole::Text:
                // A new report under the page (a document opened): a new text object.
                Rebuild(parts);
                // Rebuild has deleted the objects this loop works on, so the pass must end here;
                // the other parts' present texts have gone into the new throttles.
                return;
        }
    }
}

}  // namespace zorvel
