#pragma once

// A view host for headless page and pane tests: buttons and scroll bars are plain records,
// invalidations are counted, outside-paint drawing goes to a recording surface and messages
// are collected.

#include <memory>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/notifier.h"
#include "drawing/detached_scroll_bar.h"
#include "drawing/recording_surface.h"
#include "drawing/view_host.h"

namespace zorvel::testing {

class FakeButton : public PageButton {
public:
    FakeButton(std::string caption, int id, ButtonFontKind font)
        : m_caption(std::move(caption)), m_id(id), m_font(font) {}
    int CommandId() const override { return m_id; }
    std::string Caption() const override { return m_caption; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    void Show(bool show) override { m_visible = show; }
    bool IsVisible() const override { return m_visible; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void Move(const Rect& rect) override {
        m_geometry = rect;
        ++m_moves;
    }
    Rect Geometry() const override { return m_geometry; }

    bool Enabled() const { return m_enabled; }
    int Moves() const { return m_moves; }
    ButtonFontKind FontKind() const { return m_font; }

private:
    std::string m_caption;
    int m_id;
    ButtonFontKind m_font;
    bool m_visible = true;  // a real widget would be visible until hidden: pages must hide it
    bool m_enabled = true;
    Rect m_geometry{};
    int m_moves = 0;
};

// Scroll bars start visible, as a widget would until the page hides it.
using FakeScrollBar = DetachedScrollBar;

struct CollectedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

class CollectingNotifier : public Notifier {
public:
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    std::vector<CollectedMessage> messages;
};

class FakeViewHost : public ViewHost {
public:
    FakeViewHost() : document(Preferences{}) {}

    Document* GetDocument() const override { return &document; }
    Rect ClientRect() const override { return client; }
    int PrintWidth() const override { return printWidth; }
    int PrintHeight() const override { return printHeight; }
    void Invalidate() override { ++invalidations; }
    void InvalidateRect(const Rect& rect) override { invalidatedRects.push_back(rect); }
    void DrawOutsidePaint(const Rect& area, const std::function<void(Surface&)>& draw) override {
        outsideAreas.push_back(area);
        draw(outsidePaint);
    }
    Notifier& Messages() override { return notifier; }
    std::unique_ptr<PageButton> CreateButton(const std::string& caption, int commandId,
                                             ButtonFontKind font) override {
        auto b = std::make_unique<FakeButton>(caption, commandId, font);
        buttons.push_back(b.get());
        return b;
    }
    std::unique_ptr<PageScrollBar> CreateScrollBar(int commandId) override {
        auto s = std::make_unique<FakeScrollBar>(commandId);
        scrollBars.push_back(s.get());
        return s;
    }

    mutable Document document;
    Rect client{0, 0, 1000, 500};
    int printWidth = 0;
    int printHeight = 0;
    int invalidations = 0;
    std::vector<Rect> invalidatedRects;
    RecordingSurface outsidePaint;
    std::vector<Rect> outsideAreas;  // the area named by each drawing outside a paint
    CollectingNotifier notifier;
    std::vector<FakeButton*> buttons;  // every button made, in order (owned by the pages)
    std::vector<FakeScrollBar*> scrollBars;
};

}  // namespace zorvel::testing
