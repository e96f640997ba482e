#pragma once

// A view host for headless page and pane tests: buttons and scroll bars are plain records,
// invalidations are counted, outside-paint drawing goes to a recording surface and messages
// are collected.

#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "drawing/view_host.h"
#include "core/document.h"
#include "drawing/recording_surface.h"

namespace zorvel::testing {

class FakeButton : public PageButton {
public:
    FakeButton(std::string caption, int id, ButtonFontKind font)
        : caption_(std::move(caption)), id_(id), font_(font) {}
    int CommandId() const override { return id_; }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void Show(bool show) override { visible_ = show; }
    bool IsVisible() const override { return visible_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Move(const Rect& rect) override {
        geometry_ = rect;
        ++moves_;
    }
    Rect Geometry() const override { return geometry_; }

    bool Enabled() const { return enabled_; }
    int Moves() const { return moves_; }
    ButtonFontKind FontKind() const { return font_; }

private:
    std::string caption_;
    int id_;
    ButtonFontKind font_;
    bool visible_ = true;  // a real widget would be visible until hidden: pages must hide it
    bool enabled_ = true;
    Rect geometry_{};
    int moves_ = 0;
};

class FakeScrollBar : public PageScrollBar {
public:
    explicit FakeScrollBar(int id) : id_(id) {}
    int CommandId() const override { return id_; }
    void Show(bool show) override { visible_ = show; }
    bool IsVisible() const override { return visible_; }
    void Move(const Rect& rect) override { geometry_ = rect; }
    Rect Geometry() const override { return geometry_; }
    void SetRange(int minimum, int maximum) override {
        min_ = minimum;
        max_ = maximum;
    }
    int Minimum() const override { return min_; }
    int Maximum() const override { return max_; }
    void SetPosition(int position) override { pos_ = position; }
    int Position() const override { return pos_; }

private:
    int id_;
    bool visible_ = true;
    Rect geometry_{};
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};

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

    CZorvelDoc* Document() const override { return &document; }
    Rect ClientRect() const override { return client; }
    int PrintWidth() const override { return printWidth; }
    int PrintHeight() const override { return printHeight; }
    void Invalidate() override { ++invalidations; }
    void InvalidateRect(const Rect& rect) override { invalidatedRects.push_back(rect); }
    void DrawOutsidePaint(const std::function<void(Surface&)>& draw) override {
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

    mutable CZorvelDoc document;
    Rect client{0, 0, 1000, 500};
    int printWidth = 0;
    int printHeight = 0;
    int invalidations = 0;
    std::vector<Rect> invalidatedRects;
    RecordingSurface outsidePaint;
    CollectingNotifier notifier;
    std::vector<FakeButton*> buttons;  // every button made, in order (owned by the pages)
    std::vector<FakeScrollBar*> scrollBars;
};

}  // namespace zorvel::testing
