// The alliance's war records: one row per past battle of the alliance, which side it fought on, whether it won,
// who fought whom and how long ago. The one reply holds every record; a pull past the end of a longer list shows a
// spinner.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/UnionFightDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Sprite;
} // namespace engine

class UnionWarResultCell : public engine::Creatable<UnionWarResultCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionWarResultItem";
    /// Side texts longer than this many bytes are cut.
    static constexpr size_t kLongestSide = 17;
    static constexpr int kCutCharacters = 16;

    UnionWarResultCell();
    ~UnionWarResultCell() override;

    virtual bool init(UnionFightDataInfo* record, int index);
    void setData(UnionFightDataInfo* record, int index);

    /// How long ago a battle `seconds` old was, as the row shows it.
    static std::string ageText(int64_t seconds);
    /// The side's name with its alliance's abbreviation, cut when it is long.
    static std::string sideText(const std::string& abbreviation, const std::string& name);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_resultTxt1;
    SafeObject<RVLabel> m_resultTxt2;
    SafeObject<RVLabel> m_attTxt;
    SafeObject<RVLabel> m_defTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<UnionFightDataInfo> m_fightInfo;
    int m_index = 0;
};

class UnionWarResultWindow : public engine::Creatable<UnionWarResultWindow, BasePopWindow>,
                             public engine::TableViewDataSource,
                             public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionWarResultWindow";
    static constexpr engine::Size kRowSize{614, 114};

    UnionWarResultWindow();
    ~UnionWarResultWindow() override;

    /// A pull past the end of the list shows the spinner only with this many records: more than the first and fewer
    /// than the last.
    static constexpr size_t kFewestToPull = 10;
    static constexpr size_t kMostToPull = 500;
    /// How far a touch travels, and the list is pulled past its end, before it counts as a pull.
    static constexpr float kPullTravel = 30;

    virtual bool init();
    void onEnter() override;

    void requestData();
    void getServerDataBack(engine::Ref* object);
    /// The pull past the end of the list.
    void callMoreBack();
    /// The spinner at the centre of the list.
    void addLoadAni();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    size_t getRecordCount() const { return m_recordArr.size(); }
    engine::TableView* getTable() const { return m_tableView; }
    engine::Node* getInfoList() const { return m_infoList; }
    /// The spinner turns on the list.
    bool isLoading() const;

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<engine::RefPtr<UnionFightDataInfo>> m_recordArr;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Sprite> m_loadingSpr;
    SafeObject<RVLabel> m_tip;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<engine::Node> noResultNode;
    SafeObject<engine::TableView> m_tableView;
    engine::Vec2 m_touchBeganPos;
    bool m_isMoved = false;
};
