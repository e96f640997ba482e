#pragma once

// The painted pages for screen readers. The view's accessible object is named after the page
// title and has, besides its buttons, one child per readable part of the current page
// (drawing/page_reading.h): the cell field and the graphs as described pictures, the tip
// potential as a value in mV, the results and trials tables as tables, the reports as text.
// Readers hear of a new page at once, and of changed descriptions and values only when the
// text changed and at most a few times a second.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/page_reading.h"

class QAccessibleEvent;

namespace zorvel {

class PageView;

// Installs the factory of the program's accessible objects (once per process).
void InstallAccessibility();

// Where the program's accessibility events go besides the platform's bridge (none: only
// there). Tests listen here: the headless platform has no bridge, so QAccessible::isActive()
// stays false and the framework passes no event on.
using AccessibilityListener = std::function<void(QAccessibleEvent&)>;
void SetAccessibilityListener(AccessibilityListener listener);

// A program text as a reader gets it: the sub- and superscript marks dropped ("[K]o").
QString ReadableText(const std::string& text);

// One readable part of the current page, as an object for the accessibility framework.
class AccessiblePart : public QObject {
    Q_OBJECT
public:
    AccessiblePart(PageView& view, int index, ReadableRole role, QObject* parent);
    PageView& View() const { return m_view; }
    int Index() const { return m_index; }
    ReadableRole Role() const { return m_role; }

private:
    PageView& m_view;
    int m_index;
    ReadableRole m_role;
};

// Owned by the view: the part objects of the current page, the snapshot of their texts and
// the throttles of what readers are told.
class AccessibleViewState : public QObject {
    Q_OBJECT
public:
    explicit AccessibleViewState(PageView& view);

    // The current page changed: its title is told, its parts replace the old ones.
    void PageChanged();
    // After a tick or a command: tells readers what changed, throttled. Nothing without a
    // reader (no accessibility client active).
    void Poll();

    // The current page's parts as they are now (composed afresh on every question, so a
    // reader never gets an old text).
    std::vector<ReadablePart> Parts() const;
    // The part objects, made on first use after a page change.
    const std::vector<AccessiblePart*>& PartObjects();
    std::string Title() const;
    // What Edit > Copy takes from the current page: the report, or the table tab-separated.
    std::optional<std::string> CopyText() const;
    // Whether the current page is one with such a text (cheap: asked on every tick).
    bool CanCopy() const;

private:
    bool Matches(const std::vector<ReadablePart>& parts) const;
    void Rebuild(const std::vector<ReadablePart>& parts);
    bool Offer(std::size_t index, const ReadablePart& part, std::int64_t now);

    PageView& m_view;
    std::vector<AccessiblePart*> m_objects;
    bool m_objectsStale = true;
    std::vector<AnnouncementThrottle> m_throttles;
    QElapsedTimer m_clock;
};

}  // namespace zorvel
