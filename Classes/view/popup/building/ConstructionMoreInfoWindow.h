// The level table of a building: one row per level, cut from the building's table text, with the current level
// highlighted, then the building's description.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

class RVLabel;

namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

class ConstructionMoreInfoWindow : public engine::Creatable<ConstructionMoreInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "StructureMoreInfoWindow";
    static constexpr int kTouchPriority = 1;

    ConstructionMoreInfoWindow();
    ~ConstructionMoreInfoWindow() override;

    /// `index` below 0 reads the building with the id `key`; 0 or more reads the type `key` from the tables.
    virtual bool init(int key, bool flag, int index);
    void onEnter() override;

    void updateInfo();
    /// Lays the table out into the two layers and adds them to the list; answers the table's height.
    int analyzeInfo(const std::string& text);
    void onCloseClick();
    void doWhenRemoving() override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getRowLayer() const { return m_rowLayer; }
    engine::Node* getLabelLayer() const { return m_labelLayer; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    int getHighlightedRow() const { return m_highlighted; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The text of one line of a cell: a key, a key with one value or a key with two.
    static std::string lineText(const std::string& line);

    int m_key = 0;
    bool m_flag = false;
    int m_index = -1;
    int m_highlighted = -1;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_rowLayer;
    SafeObject<engine::Node> m_labelLayer;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_titleLvText;
    SafeObject<engine::Node> m_infoListBg;
    SafeObject<engine::Node> m_touchNode;
};
