// Plays one illustrated guide entry page by page: an animated picture with a title and a description per page.
// Standalone it is a popup that the player taps through and that shrinks away after the last page; embedded in the
// guide list window, its owner steps the pages and hears when each page's animation ends.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Dictionary.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
}

class PopupGuideWindow : public engine::Creatable<PopupGuideWindow, BasePopWindow> {
public:
    static constexpr int kHintTag = 123;
    static constexpr int kCounterTag = 122;
    static constexpr float kHintY = -310;
    static constexpr float kHintFontSize = 24;

    ~PopupGuideWindow() override;

    /// Null when the row is missing or its "pic" names no layout and timeline.
    static PopupGuideWindow* create(engine::Dictionary* row, bool standalone);
    virtual bool init();
    void onExit() override;

    /// Loads the row's picture and plays page 1; false, showing nothing, without a layout and a first timeline.
    bool showContent(engine::Dictionary* row);
    /// Plays the current page.
    void playAnimi();
    void onAnimiComplete();
    /// The fire of an attack page, after `delay` seconds.
    void addParticle(float delay);
    void removeParticle();

    int getCurrentPage() const { return m_currentPage; }
    void setCurrentPage(int page) { m_currentPage = page; }
    /// The layout name and the page timelines.
    size_t getPageListSize() const { return m_pages.size(); }
    void setCompletionCallback(std::function<void()> callback) { m_completion = std::move(callback); }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The standalone labels, for tests and the owner: null when embedded.
    engine::LabelTTF* getContinueHint() const { return m_continueHint; }
    engine::LabelTTF* getPageCounter() const { return m_pageCounter; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void startTimeline();
    void showHint();
    /// The page's key of a "|" list of the row, or its first key when the list is shorter.
    std::string pageKey(const char* field) const;

    int m_currentPage = 1;
    std::vector<std::string> m_pages;
    std::function<void()> m_completion;
    SafeObject<engine::Node> m_mainNode;
    std::array<SafeObject<engine::Node>, 3> m_smokeAnchors;
    std::array<SafeObject<engine::Node>, 3> m_fireAnchors;
    SafeObject<RVLabel> m_desc;
    SafeObject<RVLabel> m_title;
    engine::LabelTTF* m_continueHint = nullptr;
    engine::LabelTTF* m_pageCounter = nullptr;
    bool m_standalone = true;
    SafeObject<engine::Dictionary> m_row;
};
