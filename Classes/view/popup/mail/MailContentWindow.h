// The reading window of one report or system mail: the header, the result banner and a scrolling column of report
// cells laid out by mail type, paging to the previous and next mail of the mailbox page by buttons or a swipe,
// keeping and deleting. Its static helpers are also read by the mailbox rows and the report cells.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ScrollView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class ControlButton;
class Dictionary;
class Layer;
class Scale9Sprite;
class Sprite;
} // namespace engine

class MailContentWindow : public engine::Creatable<MailContentWindow, BasePopWindow>,
                          public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "LetterContentWindow";
    static constexpr int kTouchPriority = -2;
    static constexpr int kScrollTouchPriority = 1;
    static constexpr int kUiMode = 9;
    /// The width of a text block of the column.
    static constexpr float kTextWidth = 540;
    /// The x of a text block's left edge, from the column's centre.
    static constexpr float kTextLeft = -270;

    MailContentWindow();
    ~MailContentWindow() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;

    /// With false paging is off: both buttons and arrows hidden, swipes ignored. True changes nothing.
    void setIfCanTurnPage(bool canTurn);
    void plusVertialOffset(float amount) { m_totalHeight += amount; }

    void PrevMailCallBack();
    void NextMailCallBack();
    void plusSaveCallBack();
    void DeletedCallBack();

    /// The window title of a mail type.
    static std::string getsMailSubjectByMailInfo(const MailDataInfo* mail);
    /// Whether the player attacked in the battle report.
    static bool getsIfAttackFromFightingMail(const MailDataInfo* mail);
    /// Whether the player won the battle report.
    static bool getsIfWinFromFightingMail(const MailDataInfo* mail);
    /// "leftcnt" + "hurt" + "dead" of the player's army totals; missing values count 0.
    static int64_t getsArmyCountFromFightingMail(const MailDataInfo* mail);
    /// Whether a scout dictionary's "result" is 1.
    static bool getsDetectResultFromDetectedDict(engine::Dictionary* dict);
    /// The outcome of a scout report's content: its "result", which the mail converter files in its "user".
    static int scoutResultOf(engine::Dictionary* content);
    /// "(tag)name" of a scout dictionary, or "the lord" text with its count when it names nobody.
    static std::string getsPlayerNameFromDetectedDict(engine::Dictionary* dict);
    /// The picture of a report by kind and outcome.
    static std::string getsMailIconNameByMailInfo(const MailDataInfo* mail);
    /// The result banner's language key and look of a mail, or an empty optional key when it shows none.
    struct ResultLine {
        bool shown = false;
        std::string key;
        bool victory = false;
    };
    static ResultLine resultLineOf(const MailDataInfo* mail);
    /// A lost attack whose army was below a tenth of the defender's largest.
    static bool isCrushedAttack(const MailDataInfo* mail);

    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mailInfo; }
    bool canTurnPage() const { return m_canTurnPage; }
    float getTotalHeight() const { return m_totalHeight; }
    engine::Node* getContentNode() const { return m_contentNode; }
    engine::Node* getLabelNode() const { return m_labelNode; }
    engine::Node* getTitleNode() const { return m_titleNode; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getInfoList() const { return m_infoList; }
    engine::ControlButton* getPrevButton() const { return m_prevButton; }
    engine::ControlButton* getNextButton() const { return m_nextButton; }
    engine::Sprite* getPrevArrow() const { return m_prevArrSpr; }
    engine::Sprite* getNextArrow() const { return m_nextArrSpr; }
    engine::Node* getDownNode() const { return m_downNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void fitedScreensSize();
    void initedTitleCells();
    void initedScrollView();
    void initedTurnedPageBtn();
    void updateMailToRead();
    void openNeighbour(bool previous);

    // Report layout by mail type.
    void initedLabelCellOutSideCells();
    void initSystemsReports();
    void initedMonstersReport();
    void initedOccupyReports();
    void initedResourceReports();
    void initedFightReports();
    void initedDetectedReport();
    void initDetectedReport();
    void initedResHelpReports();
    void initedPicCells();
    void initedContentCells();
    void initedDetectedCells();
    void initedResCells();
    void initedFightReportButtons();
    void initedCollectItemButtons(bool taken);
    void initedThronedKingData();
    void initedOccupyArmys();
    void plusItemCell(int count, int index, engine::Node* node, float width, float height, int perRow);
    void initedLabelCells();
    void initedLabelWords(const std::string& text);
    void initedLabelWords(const std::string& text, const engine::Color3B& colour);
    void initedLabelTips(const std::string& text);
    /// The message of a system note, or none when its subtype shows no block.
    std::optional<std::string> systemMessage(bool& coloured);
    /// Adds a cell at the running offset with a top anchor and moves the offset below it.
    void stack(engine::Node* cell);

    /// Held for the window's life: deleting a grouped report erases the map's entry under the header's feet.
    SafeObject<MailDataInfo> m_mailInfo;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Layer> m_containerLayer;
    SafeObject<engine::Node> m_contentNode;
    float m_totalHeight = 0;
    engine::Vec2 m_touchStart;
    bool m_canTurnPage = false;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_BGNode;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Node> m_labelNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::ControlButton> m_prevButton;
    SafeObject<engine::ControlButton> m_nextButton;
    SafeObject<engine::Sprite> m_prevArrSpr;
    SafeObject<engine::Sprite> m_nextArrSpr;
};
