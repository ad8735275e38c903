// The soldier training window of a barracks (and, in wall mode, of the wall's defence units): the picker of kinds,
// the chosen kind's name and description, and either the training panel (count, costs, time, gold price, normal and
// instant training) or, while the barracks trains, the count-down of its queue with a gold finish.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/troops/TrainingPanel.h"

#include "engine/widgets/EditBox.h"

#include <cstdint>
#include <string>
#include <vector>

class CutNode;
class ProductionSoldiersSelectList;
class RVLabel;
class SliderBar;
class WaitingPanel;
class troopsInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class ProductionSoldiersWindow : public engine::Creatable<ProductionSoldiersWindow, BasePopWindow>,
                                 public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "productionSoldierWindow";
    // The value of m_queueId while no queue belongs to the window; refreshTrainNumShow enables the
    // train buttons only when it finds this value.
    static constexpr int kNoQueue = 0x7FFF;
    // The type matching kWallKey: a building key divided by 1000 gives its type, so 419000001 /
    // 1000 = 419000. train() uses the same division on m_buildKey.
    static constexpr int kWallType = 419000;
    static constexpr int kWallKey = 419000001;
    // The number field is given this same priority through kFieldLook, so a change here moves the
    // field as well.
    static constexpr int kTouchPriority = 3;
    /// The width of the count-down bar when the queue has run out.
    static constexpr float kBarWidth = 342;

    ProductionSoldiersWindow();
    ~ProductionSoldiersWindow() override;

    virtual bool init(int buildKey);
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    engine::Node* getGuideNode(const std::string& key) const;
    troopsInfo& getCurArmy();
    void refreshWindow(engine::Ref* object);
    void refreshRes(engine::Ref* object);
    void AsyLoadRes2(engine::Ref* object);
    void arcButtonClickHandler();
    void ClearCD();
    void onClearCDClickHandler();
    void onInfoBtnClickHandler();
    void immediatelyHarvestFinishHandler(engine::Ref* object);

    // Count, costs and requests.
    int32_t getMaxTrain();
    // The room of the wall for traps of all kinds together, not what is still free: getMaxTrain
    // subtracts the traps already built.
    int32_t getMaxFort();
    // How many pieces of the chosen kind can be built in that many hours; the hours become seconds
    // first, so 10 is asked as 36000.
    int32_t getFortCountByH(int32_t hours);
    int32_t getFortResTrainMax();
    int32_t getFortRecommandCnt();
    int32_t getTrainTime(int32_t count);
    // The count remembered for the chosen kind, with `fallback` handed on to the lookup. Soldiers
    // have no remembered count and get 0, whatever the fallback.
    int32_t getLastGoldBuyCnt(int32_t fallback);
    void writeLastGoldBuyCnt(int32_t count);
    // Makes `count` the chosen one and redraws costs, time, gold price and buttons from it. It
    // leaves the slider where it is, so a caller that wants both to agree goes through
    // moveSliderTo.
    void refreshTrainNumShow(int32_t count);
    void moveSliderHandler(engine::Ref* sender, engine::ControlEvent event);
    void onAddClickHandler();
    void onReduceClickHandler();
    // Filters the text while it is being typed; the chosen count changes only in editBoxReturn.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    static void cmdStringToNorm(std::string& text);
    void onTrainBtnClickHandler();
    void onImmediateBtnClickHandler();
    void confirmCallBackHandler();
    bool checkEmptyQuene() const;
    // Mode 0 trains through the queue, mode 1 finishes at once for gold, and mode 2 sends nothing
    // and closes the window.
    void train(int mode);
    void maxInstantCallBack();
    // Ends a normal training: records the count, closes the window and tells the building. The
    // argument is ignored, so the busy-queue panel can pass null.
    void gotoCDPanel(engine::Ref* object);
    // The counterpart for instant training: it records the count and frees the buttons, but does
    // not itself close the window.
    void immediatelyFinishHandler(engine::Ref* object);
    void trainingRefused(engine::Ref* object);
    void startRefreshGame(float seconds);
    void refreshGame(engine::Ref* object);
    void refreshTest(engine::Ref* object);
    void instantCallBackHandler();
    void onFortHelpClickHandler();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // What tests and the tutorial read.
    bool isFort() const { return m_isFort; }
    int32_t getQueueId() const { return m_queueId; }
    int32_t getTrainCount() const { return m_trainCount; }
    bool isResLacking() const { return m_resLacking; }
    bool isRequesting() const { return m_isRequesting; }
    const std::string& getCurArmyId() const { return m_curArmyId; }
    const std::vector<std::string>& getArmyIds() const { return m_armyIds; }
    ProductionSoldiersSelectList* getSelectList() const { return m_selectList; }
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    engine::ControlButton* getTrainButton() const { return m_trainBtn; }
    engine::ControlButton* getImmediateButton() const { return m_immediateBtn; }
    RVLabel* getOwnLabel() const { return m_ownNumTxt; }
    RVLabel* getGoldLabel() const { return m_btnUseGoldTxt; }
    RVLabel* getLockLabel() const { return m_lockTxt; }
    WaitingPanel* getWaitingPanel() const { return m_waitingPanel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void buildCountControls();
    void showStocks();
    void setTrainEnabled(bool enabled);
    void showQueuePanel(bool running);
    void removeWaitingPanel();
    /// Sets the slider to exactly `count` of the maximum; the change event takes that count as it stands.
    void moveSliderTo(int32_t count);
    void showBusyQueuePanel(const std::string& key);
    /// The number field's whole number, between 1 and the maximum: where its return moves the slider.
    int32_t fieldCount();
    /// Puts the number field back to the count the panel shows, when a count typed there was not returned.
    void showChosenCount();
    std::string mapKey() const;
    bool isLocked(const troopsInfo& kind) const;

    // These handles can be empty: the training code tests a control before touching it and skips
    // that part of the display when it is absent.
    SafeObject<SliderBar> m_slider;
    SafeObject<ProductionSoldiersSelectList> m_selectList;
    SafeObject<engine::ControlButton> m_immediateBtn;
    SafeObject<engine::ControlButton> m_trainBtn;
    SafeObject<engine::Node> m_selectSoldierNode;
    SafeObject<engine::Node> m_soliderDescNode;
    SafeObject<RVLabel> m_soliderDesc;
    SafeObject<engine::Node> m_resNode;
    // Shows the silver cost, despite its name; wood is priced too, but the training panel code
    // writes it to no label.
    SafeObject<RVLabel> m_useStoneTxt;
    SafeObject<RVLabel> m_useIronTxt;
    SafeObject<RVLabel> m_ironLabel;
    SafeObject<RVLabel> m_useFoodTxt;
    SafeObject<RVLabel> m_foodLabel;
    SafeObject<RVLabel> m_useMoneyTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> m_btnTitle1;
    // The price of instant training: gold for the training time plus gold for the resources that
    // are short.
    SafeObject<RVLabel> m_btnUseGoldTxt;
    SafeObject<RVLabel> m_btnTitle2;
    SafeObject<engine::Node> m_useEditNode;
    SafeObject<engine::EditBox> m_editBox;
    SafeObject<RVLabel> m_soidlerNameTxt;
    SafeObject<RVLabel> m_costTxt;
    SafeObject<RVLabel> m_productionCntTxt;
    SafeObject<engine::ControlButton> m_reduceBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    // Names the chosen kind in requests, in the remembered counts and when a training is recorded;
    // train() does nothing while it is empty.
    std::string m_curArmyId;
    std::vector<std::string> m_armyIds;
    SafeObject<RVLabel> m_lockTxt;
    SafeObject<engine::Node> m_makeResParentNode;
    SafeObject<engine::Node> m_makeResNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_foodNode;
    SafeObject<engine::Node> m_ironNode;
    SafeObject<engine::Node> m_stoneNode;
    SafeObject<engine::Node> m_sliderParentNode;
    SafeObject<engine::Node> m_sliderNode;
    float m_cdBarY = 0;
    SafeObject<engine::Node> m_cdBarNode;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::ControlButton> m_clearCDBtn;
    SafeObject<CutNode> m_cutNode;
    SafeObject<RVLabel> m_cdBtnTxt;
    SafeObject<RVLabel> m_cdGoldTxt;
    SafeObject<RVLabel> m_ownNumTxt;
    SafeObject<engine::Sprite> m_costGoldIcon;
    SafeObject<engine::Sprite> m_costTimeIcon;
    SafeObject<RVLabel> m_immedTrainTxt;
    SafeObject<RVLabel> m_trainTxt;
    SafeObject<engine::Node> m_lockNode;
    SafeObject<engine::Node> m_soldierBackEffectNode;
    SafeObject<engine::Node> m_blueBgNode;
    int32_t m_selectIndex = 0;
    int32_t m_listTag = 0;
    // Finds the building in the world's buildings and its queue; divided by 1000 it gives the
    // building type.
    int32_t m_buildKey = 0;
    int32_t m_unlockLevel = 0;
    // The count of the last request, set before sending. The reply handlers record this one,
    // because the slider may have moved m_trainCount in the meantime.
    int32_t m_lastTrainCount = 0;
    // True for the wall: it selects trapKinds instead of soldierKinds and the wall's own limit in
    // getMaxTrain.
    bool m_isFort = false;
    std::string m_buildNameKey;
    int32_t m_buildType = 0;
    // Recomputed by each refreshTrainNumShow: true once one of the four costs exceeds its stock.
    // The train button then asks for confirmation before training.
    bool m_resLacking = false;
    // Set while a request is out; both train buttons ignore clicks until a reply or a refusal
    // clears it.
    bool m_isRequesting = false;
    int32_t m_queueId = kNoQueue;
    int32_t m_clearCdGold = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
    // True while the reply to a normal training is awaited; startRefreshGame reports a late reply
    // only if it is still set.
    bool m_waitNormalReply = false;
    // Keeps a second late-reply panel from opening, and makes gotoCDPanel return at once while it
    // is set.
    bool m_timeoutPanelShown = false;
    /// The count the panel shows and prices.
    int32_t m_trainCount = 0;
    // Stands between slider and count: moveSliderTo and moveSliderHandler both go through it, and
    // it hands the resulting count to refreshTrainNumShow.
    training_panel::SliderCount m_sliderCount;
};
