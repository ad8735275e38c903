// The picker of troop kinds at the top of the soldier training window: one kind a page on a horizontal strip, moved
// by drags or the page buttons, with a row of page dots; each chosen page calls the owner back at once.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <string>

class CutNode;
class troopsInfo;

namespace engine {
class Array;
class ControlButton;
} // namespace engine

/// One entry of the picker; the picker reads only `armyId` and `isFort`, the rest travels with it for the owner.
class ArcInfo : public engine::Ref {
public:
    ArcInfo(int32_t index, std::string name, std::string icon, bool isLocked, int32_t iconMaxSize, int32_t tag,
            std::string configKey, std::string armyId, bool isFort);
    /// Autoreleased, for the owner's array.
    static ArcInfo* create(int32_t index, std::string name, std::string icon, bool isLocked, int32_t iconMaxSize,
                           int32_t tag, std::string configKey, std::string armyId, bool isFort);

    std::string armyId;
    bool isFort = false;
    int32_t index = 0;
    std::string name;
    std::string icon;
    bool isLocked = false;
    int32_t iconMaxSize = 0;
    int32_t tag = 0;
    std::string configKey;
};

/// One page of the strip: the kind's large picture, clipped to the page's background.
class ProductionSoldierCell : public engine::TableViewCell, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ProductionSoldierItem";
    static constexpr int kTouchPriority = 2;

    static ProductionSoldierCell* create(ArcInfo* entry);
    virtual bool init(ArcInfo* entry);
    void setData(ArcInfo* entry);
    /// The kind record of the entry shown, or null when the world has no such kind.
    troopsInfo* getCurrentArmy() const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    const ArcInfo* getInfo() const { return m_info; }
    CutNode* getClipNode() const { return m_clipNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// Held by the list's array, not by the cell.
    ArcInfo* m_info = nullptr;
    SafeObject<CutNode> m_clipNode;
    SafeObject<engine::Node> m_bgNode;
};

class ProductionSoldiersSelectList : public engine::Node,
                                     public LayoutBinder,
                                     public engine::TouchDelegate,
                                     public engine::TableViewDataSource,
                                     public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ProductionSoldierListWindow";
    static constexpr float kPageWidth = 640;
    static constexpr float kPageHeight = 530;
    static constexpr float kDotStep = 55;
    static constexpr int kTouchPriority = 1;
    /// No drag has begun since the touch went down.
    static constexpr int kNoDragOrigin = 1000;

    static ProductionSoldiersSelectList* create(engine::Array* entries, int listType, int defaultPage,
                                                int buildingType);
    ~ProductionSoldiersSelectList() override;
    virtual bool init();

    template <class T>
    void setCallbackFunc(T* target, void (T::*handler)())
    {
        m_callbackTarget = target;
        m_callbackHandler = target && handler ? std::function<void()>([target, handler] { (target->*handler)(); })
                                              : std::function<void()>();
    }
    void gotoPage(int page, bool animated);
    void initPageNode(float offsetX);
    void callBack();
    void leftPageClickHandler();
    void rightPageClickHandler();

    int getCurPage() const { return m_curPage; }
    int getEntryCount() const;
    engine::TableView* getTableView() const { return m_tableView; }
    engine::Node* getPageNode() const { return m_pageNode; }
    engine::Node* getListNode() const { return m_listNode; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

private:
    void bindLayout(LayoutBindings& bind) override;
    int clampedOffset(int x) const;

    int m_curPage = 0;
    SafeObject<engine::Node> m_pageNode;
    SafeObject<engine::Node> m_listNode;
    engine::TableView* m_tableView = nullptr;
    SafeObject<engine::Array> m_arcInfos;
    SafeObject<engine::ControlButton> m_leftBtn;
    SafeObject<engine::ControlButton> m_rightBtn;
    int m_dragOriginX = kNoDragOrigin;
    int m_buildingType = 0;
    engine::Ref* m_callbackTarget = nullptr;
    std::function<void()> m_callbackHandler;
};
