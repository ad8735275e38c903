// The first version of the challenge's result, reward and attack pages. No screen opens them: the live challenge
// shows its stages and results in the chapter map, the stage set-up and the victory and defeat windows.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Only pointers to this type appear in this header, so a forward declaration is enough here. Code
// that reads a record's fields or deletes one needs the full class.
class RewardInfo;

namespace challenge {
/// The stage markers of a line's progress bar: one every 500 / N points; none for a line of one stage or none.
void placeStageMarkers(engine::Node* line, int32_t stages);
/// The share of the line passed, (smallstage − startStage) / N; 0 before the first stage or for an empty line.
float progressShare(int32_t smallStage, int32_t startStage, int32_t stages);
} // namespace challenge

/// The outcome of the last stage fight.
class ChallengeResultWindow : public engine::Creatable<ChallengeResultWindow, BasePopWindow>,
                              public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "ChallengeResultV";
    // Both size callbacks below return this constant and ignore the index, so every row has the
    // same height. A row whose content needs more room means changing this value, not one
    // callback.
    static constexpr engine::Size kRowSize{585, 120};

    // Row data kept as ready text plus one number. It is a separate type from
    // ChallengeAttackWindow::UnitData, which carries a description and a count instead, so the two
    // lists cannot be exchanged.
    struct UnitData {
        std::string name;
        std::string icon;
        std::string killText;
        std::string woundedText;
        int32_t left = 0;
    };

    ChallengeResultWindow();
    ~ChallengeResultWindow() override;

    virtual bool init();
    void onExit() override;
    void openStageCompleteWindow();
    void onChoose();
    void onShowReport();
    void onTimer(float elapsed);
    engine::Node* getGuideNode(const std::string& name);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    // The table asks for rows by zero-based index, below the count that numberOfCellsInTableView
    // gives: with three rows, idx runs 0, 1, 2. Both methods therefore have to answer from the
    // same list, and the table must be reloaded when that list changes.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    bool isVictory() const { return m_victory; }
    bool isLastStage() const { return m_lastStage; }
    // Gives a reference to the window's own list, not a copy. A caller must not keep it, or a
    // pointer from it, past the window's life or past a refill of the list.
    const std::vector<std::unique_ptr<UnitData>>& getTroops() const { return m_troops; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int32_t m_endTime = 0;
    bool m_victory = false;
    bool m_lastStage = false;
    std::string m_chapterName;
    std::string m_chapterMedal;
    // Each entry is allocated on its own, so a pointer to one stays valid while the vector grows
    // and moves its unique_ptrs. Clearing the list ends that.
    std::vector<std::unique_ptr<UnitData>> m_troops;
    SafeObject<engine::TableView> m_table;
    // Held by value, so its lifetime is the window's. Anything given a pointer to it must let go
    // before the window is destroyed.
    DefaultTableViewDelegate m_tableDelegate;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_currentName;
    SafeObject<RVLabel> m_currentStageName;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<engine::Node> m_stageline;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_leftTxt;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<RVLabel> m_resultTxt;
    SafeObject<RVLabel> m_msgTxt;
    SafeObject<engine::ControlButton> m_chooseBtn;
    SafeObject<engine::ControlButton> m_showReportBtn;
    SafeObject<engine::Node> m_scrollArea;
};

/// The rewards of a won stage, with the task's extra amount when it paid one.
class ChallengeRewardWindow : public engine::Creatable<ChallengeRewardWindow, BasePopWindow>,
                              public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "ChallengeReward01";
    // A second layout beside kLayout. The class has a single bindLayout, so that one method has to
    // serve both.
    static constexpr std::string_view kExtraLayout = "ChallengeReward02";
    static constexpr engine::Size kRowSize{426, 90};

    ChallengeRewardWindow();
    // Must be defined where RewardInfo is a complete type, because destroying m_rewards deletes
    // the records. Defaulting it in this header would make unique_ptr delete an incomplete type.
    // The constructor is kept out of line in the same way.
    ~ChallengeRewardWindow() override;

    /// Takes over the reward records.
    virtual bool init(std::vector<RewardInfo*> rewards, int extra, const std::string& task);
    // Takes a plain Ref, which matches the callback shape that challenge::attachParticle expects,
    // so the body has to find out for itself whether it was given a particle system.
    void playParticle(engine::Ref* particle);
    void onClose();

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // Counts the records alone. The amount in m_extra is not added, so two records give 2 whether
    // or not there is an extra.
    size_t getRewardCount() const { return m_rewards.size(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    int32_t m_extra = 0;
    // Sole owner of the records. A record must appear only once in here, since two unique_ptrs to
    // the same object would delete it twice, and nobody outside may delete one.
    std::vector<std::unique_ptr<RewardInfo>> m_rewards;
    SafeObject<engine::TableView> m_table;
    DefaultTableViewDelegate m_tableDelegate;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<RVLabel> m_extraTxt;
    SafeObject<RVLabel> m_extraNumTxt;
    SafeObject<RVLabel> m_extraDesTxt;
    SafeObject<engine::Node> p_bgShineLight;
    SafeObject<engine::Node> p_bg;
    SafeObject<engine::Node> p_box;
    SafeObject<engine::Node> p_ext;
};

/// The current stage of the current line, its task and enemy troops, and the attack.
class ChallengeAttackWindow : public engine::Creatable<ChallengeAttackWindow, BasePopWindow>,
                              public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "ChallengeAttack";
    static constexpr engine::Size kRowSize{585, 120};
    static constexpr int kFightMarch = 1001;

    // Has no field for losses, unlike the result window's type of the same name. Qualify the name
    // with its window when using either from outside.
    struct UnitData {
        std::string name;
        std::string icon;
        std::string description;
        int32_t count = 0;
    };

    ChallengeAttackWindow();
    ~ChallengeAttackWindow() override;

    static ChallengeAttackWindow* getInstance();
    static bool isShowed();

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    using BasePopWindow::update;
    // Declaring this overload hides the base class's functions of the same name. The
    // using-declaration above brings them back, so a call with the base's arguments still compiles
    // on this type.
    void update();
    void updateStageInfo();
    // The dictionary is read-only here and passed as a borrowed pointer, so it stays the caller's
    // to manage.
    void updateTableView(const engine::Dictionary* stage);
    void onTimer(float elapsed);
    void onQuitConfirm(engine::Ref* object);
    void onQuit();
    void onChoose();
    engine::Node* getGuideNode(std::string name);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getSoldierCap() const { return m_soldierCap; }
    const std::vector<std::unique_ptr<UnitData>>& getTroops() const { return m_troops; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void restartCountdown();

    // This and m_shownStage start at -1 rather than 0, so comparing them with a real chapter or
    // stage numbered from 0 upwards reports a difference the first time.
    int32_t m_shownChapter = -1;
    int32_t m_shownStage = -1;
    int32_t m_endTime = 0;
    int32_t m_soldierCap = 0;
    // Owned entry by entry, as in the result window: growing the vector leaves the entries where
    // they are, while clearing it frees them.
    std::vector<std::unique_ptr<UnitData>> m_troops;
    SafeObject<engine::TableView> m_table;
    DefaultTableViewDelegate m_tableDelegate;
    float m_bottomY = 0;
    float m_extY = 0;
    float m_maxPowerY = 0;
    float m_chooseY = 0;
    float m_areaHeight = 0;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_currentName;
    SafeObject<RVLabel> m_currentStageName;
    SafeObject<RVLabel> m_currentStageIntro;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<engine::Node> m_stageline;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_leftTxt;
    SafeObject<engine::ControlButton> m_chooseButton;
    SafeObject<RVLabel> m_maxPower;
    SafeObject<engine::Node> m_extNode;
    SafeObject<RVLabel> m_extraTxt01;
    SafeObject<RVLabel> m_extraTxt02;
    SafeObject<RVLabel> m_extraTxt03;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_scrollArea;
};
