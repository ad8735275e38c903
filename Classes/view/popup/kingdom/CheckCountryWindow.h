// Another kingdom's government, read only: the king's area and the eight officer and eight servant posts, each made
// without the king's rights; a tap on the king's area opens the king's office.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

class RVLabel;

namespace engine {
class Array;
class ScrollView;
} // namespace engine

class CheckCountryWindow : public engine::Creatable<CheckCountryWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "CheckKingdomView";
    // The page's own touches are claimed at this priority, the scroll view's at the next number.
    static constexpr int kTouchPriority = 1;
    static constexpr int kScrollPriority = 2;
    // Id of the king's office in the table and in the reply's positionId.
    static constexpr int kKingOffice = 1800;
    // Added to the y of both sections when they move from the layout into the scroll container,
    // whose origin differs.
    static constexpr float kSectionRaise = 690;
    // Fixed height of the scrolled content, whatever the screen's height.
    static constexpr float kContentHeight = 1050;
    // Distance between card columns: the four columns start at x 0, 154, 308 and 462.
    static constexpr float kColumnStep = 154;
    /// King names longer than this many bytes are cut to as many characters and "...".
    static constexpr size_t kKingNameBytes = 19;

    CheckCountryWindow();
    ~CheckCountryWindow() override;

    bool init(int unused);
    void onEnter() override;

    void getsOfficerData(engine::Ref* object);
    void lateLoading(engine::Ref* object);
    void refreshWindow();

    // Accepts any touch, so that onTouchEnded is reached and can do the hit tests itself.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Null until init has made the list.
    engine::Array* getOffices() const { return m_offices; }
    engine::Node* getOfficerGrid() const { return m_oNode; }
    engine::Node* getServantGrid() const { return m_sNode; }
    engine::Node* getGiftNode() const { return m_giftNode; }
    RVLabel* getKingdomLabel() const { return m_kingTxt; }
    RVLabel* getKingLabel() const { return m_playerTxt; }
    RVLabel* getAllianceLabel() const { return m_allianceTxt; }
    const std::string& getKingPortrait() const { return m_kingPortrait; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addBackground();

    int m_unused = 0;
    // One OfficeDataInfo per table row, in table order; the cards point at the same objects.
    SafeObject<engine::Array> m_offices;
    SafeObject<engine::ScrollView> m_scrollView;
    // Picture name without its "_middle.png" ending; lateLoading adds that. Empty until a reply
    // names a king.
    std::string m_kingPortrait;

    SafeObject<engine::Node> m_viewBg;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_officalsNode;
    SafeObject<engine::Node> m_servantNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_kingNode;
    SafeObject<engine::Node> m_scNode;
    SafeObject<engine::Node> m_giftNode;
    SafeObject<engine::Node> m_giftArea;
    SafeObject<engine::Node> m_sNode;
    SafeObject<engine::Node> m_oNode;
    SafeObject<RVLabel> m_kingTxt;
    SafeObject<RVLabel> m_allianceTxt;
    SafeObject<RVLabel> m_playerTxt;
    SafeObject<RVLabel> m_officialsTxt1;
    SafeObject<RVLabel> m_officialsTxt2;
};
