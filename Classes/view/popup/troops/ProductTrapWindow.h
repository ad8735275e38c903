// The trap building window of the wall: a list of the trap kinds with the city's trap total against the capacity,
// and, under the selected kind, the build panel (count, costs, time, gold price, normal and instant build); while a
// batch is in production, its kind shows the count-down with a gold finish and the others cannot be built.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/troops/TrainingPanel.h"

#include "engine/widgets/EditBox.h"

#include <cstdint>
#include <string>
#include <vector>

// Lays out a popup whose state is changed from several sides: button handlers without arguments,
// the slider and edit box callbacks, handlers that take a Ref*, and update() with the time step.
// What they have in common is the private block at the end: the selected kind, the kind in
// production, the queue id and the count. Layout nodes sit in SafeObject holders that bindLayout()
// is there to fill, so they are empty before the layout is loaded. A fresh window has no queue, a
// count of 0, and 0 for both kinds.
class BuildDataInfoFun;
class CutNode;
class RVLabel;
class SliderBar;
class TrapCell;
class WaitingPanel;
class troopsInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
} // namespace engine

class ProductTrapWindow : public engine::Creatable<ProductTrapWindow, BasePopWindow>, public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "productTrapWindow";
    // Stands for "no queue" and is the start value of m_queueId. It equals 32767, so a test for an
    // idle window must compare with this constant and not with 0 or a negative number.
    static constexpr int kNoQueue = 0x7FFF;
    static constexpr int kPanelTag = -110;
    static constexpr int kTouchPriority = 3;
    static constexpr float kBarWidth = 342;

    ProductTrapWindow();
    // Declared without a body so that it can be compiled where RVLabel, SliderBar and the other
    // forward-declared types are complete; the SafeObject members may need the full types to let
    // go of what they hold.
    ~ProductTrapWindow() override;

    // Taking an int makes this a separate overload that hides the base's init() inside this class,
    // so the base version has to be called by its qualified name, BasePopWindow::init().
    virtual bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    troopsInfo& getCurArmy();
    void setTrainEnable(bool enabled);
    // The Ref* parameter is the shape the notification bus calls, as the observers in
    // ProductionSoldiersWindow show; a method bound to a notice has to keep it even if it reads
    // nothing from it.
    void refreshWindow(engine::Ref* object);
    void refreshRes(engine::Ref* object);
    void addTrapCell();
    void refreshTrapCellPos();
    int showTrapBuildingPanel(bool shown, int y);
    int showTrapBuildInfoPanel(bool shown, int y);
    void setAttentionTo(int trapId, int offsetY);
    void addEditBox();

    int32_t getMaxTrain();
    int32_t getMaxFort();
    int32_t getFortCountByH(int32_t hours);
    int32_t getFortResTrainMax();
    int32_t getFortRecommandCnt();
    int32_t getTrainTime(int32_t count);
    int32_t getLastGoldBuyCnt(int32_t fallback);
    void writeLastGoldBuyCnt(int32_t count);
    void refreshTrainNumText(int32_t count);
    void moveSliderHandler(engine::Ref* sender, engine::ControlEvent event);
    void onAddClickHandler();
    void onReduceClickHandler();
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    // Edits the string it is given in place and, being static, has no window to read from; a
    // caller that still needs the raw text must copy it first.
    static void cmdStringToNormal(std::string& text);

    void onTrainBtnClickHandler();
    void onImmediateBtnClickHandler();
    void onClearCDClickHandler();
    void confirmCallBack();
    bool checkEmptyQuene() const;
    void train(int mode);
    void maxInstantCallBack();
    void ClearCD();
    void gotoCDPanel(engine::Ref* object);
    void immediatelyFinishHandler(engine::Ref* object);
    void immediatelyHarvestFinish(engine::Ref* object);
    void showTrapBuildFun(engine::Ref* object);
    void showTrapBuildingInfo(engine::Ref* object);
    void refreshTrapCcnt(engine::Ref* object);
    void trainingRefused(engine::Ref* object);
    void startRefreshGame(float seconds);
    void refreshGame(engine::Ref* object);
    void refreshTest(engine::Ref* object);
    void onFortHelpClickHandler();
    void arcButtonClickHandler();
    engine::Node* getGuideNode(const std::string& key) const;
    void instantCallBack() {}
    void AsyLoadRes2(engine::Ref* object) {}

    // Accepts any touch offered to it, wherever it lands, while the two methods below do nothing
    // with the moves and the release.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // What tests read.
    int32_t getSelectedTrapId() const { return m_selectedTrapId; }
    int32_t getProducingTrapId() const { return m_producingTrapId; }
    int32_t getTrainCount() const { return m_trainCount; }
    bool isRequesting() const { return m_isRequesting; }
    // Takes the id as text, while getSelectedTrapId() and getProducingTrapId() give numbers, so
    // those must go through a conversion such as std::to_string() before the lookup.
    TrapCell* getCell(const std::string& id) const;
    engine::ControlButton* getTrainButton() const { return m_trainBtn; }
    engine::ControlButton* getImmediateButton() const { return m_immediateBtn; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    SliderBar* getSlider() const { return m_slider; }
    RVLabel* getTrapCountLabel() const { return m_trapNewCount; }
    RVLabel* getTrapMaxLabel() const { return m_trapNewMax; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    // Private here but still reachable for the layout loader, since access is checked on the base
    // type through which the virtual call is made.
    void bindLayout(LayoutBindings& bind) override;
    void removeWaitingPanel();
    /// The total and the capacity with their thousands commas, as the window opens with them.
    void showTrapTotal();
    /// A later total, in plain digits, with the capacity moved along after it.
    void showTrapCount();
    int32_t capacity() const;
    void moveSliderTo(int32_t count);
    void showBusyQueuePanel(const std::string& key);
    float reductionFactor();

    SafeObject<engine::Node> m_mainBuildInfoNode;
    SafeObject<engine::Node> m_mainBuildingTrapNode;
    SafeObject<RVLabel> m_trapNewTitle;
    SafeObject<RVLabel> m_trapNewCount;
    SafeObject<RVLabel> m_trapNewMax;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_immediateBtn;
    SafeObject<engine::ControlButton> m_trainBtn;
    SafeObject<engine::ControlButton> m_reduceBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<engine::ControlButton> m_clearCDBtn;
    SafeObject<engine::Node> m_resNode;
    SafeObject<engine::Node> m_useEditNode;
    SafeObject<engine::Node> m_makeResNode;
    SafeObject<engine::Node> m_woodNode;
    SafeObject<engine::Node> m_foodNode;
    SafeObject<engine::Node> m_ironNode;
    SafeObject<engine::Node> m_sliderNode;
    SafeObject<engine::Node> m_cdBarNode;
    SafeObject<engine::Node> m_sideBottomNode;
    SafeObject<engine::Scale9Sprite> m_bgUp;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    SafeObject<RVLabel> m_woodTxt;
    SafeObject<RVLabel> m_foodTxt;
    SafeObject<RVLabel> m_ironTxt;
    SafeObject<RVLabel> m_useWoodTxt;
    SafeObject<RVLabel> m_useFoodTxt;
    SafeObject<RVLabel> m_useIronTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> m_btnUseGoldTxt;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_cdBtnTxt;
    SafeObject<RVLabel> m_cdGoldTxt;
    SafeObject<RVLabel> m_immedTrainTxt;
    SafeObject<RVLabel> m_trainTxt;

    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<SliderBar> m_slider;
    SafeObject<engine::EditBox> m_editBox;
    SafeObject<CutNode> m_cutNode;
    std::string m_curArmyId;
    std::vector<std::string> m_armyIds;
    int32_t m_buildingKey = 0;
    int32_t m_lastTrainCount = 0;
    bool m_isFort = true;
    std::string m_buildNameKey;
    bool m_resLacking = false;
    bool m_isRequesting = false;
    int32_t m_queueId = kNoQueue;
    int32_t m_clearCdGold = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
    int32_t m_contentHeight = 0;
    bool m_waitNormalReply = false;
    bool m_timeoutPanelShown = false;
    // A plain pointer, unlike the SafeObject members, so it does not keep the building record
    // alive; the record has to outlive its use here.
    BuildDataInfoFun* m_building = nullptr;
    // Numeric, and 0 until a kind is set, whereas m_curArmyId and m_armyIds hold their ids as
    // text.
    int32_t m_selectedTrapId = 0;
    int32_t m_producingTrapId = 0;
    int32_t m_batchMax = 0;
    /// The count the panel shows and prices.
    int32_t m_trainCount = 0;
    // Held by value, which is why TrainingPanel.h is included above; a forward declaration would
    // not do.
    training_panel::SliderCount m_sliderCount;
};
