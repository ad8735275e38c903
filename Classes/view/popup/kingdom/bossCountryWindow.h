// The management page of the player's own kingdom: its name, number and banner, the king, the eight officer and
// eight servant posts, and the king's bar of rename, abdicate and gifts.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

// Holds the state and the layout nodes of one popup page. Methods that take a plain engine::Ref*
// bring data in, and the const getters let other code read the resulting fields without changing
// them. The node and label fields are filled by name through bindLayout, so they have nothing to
// show before the layout is loaded. The types named here are only forward declared, so a file that
// calls into them must include their own headers.
class OfficeDataInfo;
class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Scale9Sprite;
class ScrollView;
} // namespace engine

class bossCountryWindow : public engine::Creatable<bossCountryWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ManageCountryWindow";
    static constexpr int kTouchPriority = 1;
    static constexpr int kScrollPriority = 2;
    static constexpr int kKingOffice = 1800;
    static constexpr int kPageUiType = 6;
    static constexpr int kPostsPerSection = 8;
    static constexpr float kColumnStep = 185;
    static constexpr float kRowStep = 240;
    /// King names of this many bytes or more are cut to one character fewer and "...".
    static constexpr size_t kKingNameBytes = 20;

    bossCountryWindow();
    // Declared here and defined elsewhere, because the SafeObject members hold types that are
    // incomplete in this header.
    ~bossCountryWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    void getsOfficerData(engine::Ref* object);
    void updatecountryName(engine::Ref* object);
    void updateCountryBanner(engine::Ref* object) {}
    void updateCountryPalace(engine::Ref* object);
    void updateBanner();
    // Static, so a flag's texture name can be had from its id without a window.
    static std::string getFlagTextureNameByID(int id);
    void lateLoading(engine::Ref* object);
    void refreshWindow(engine::Ref* object);
    OfficeDataInfo* getKing() const;
    void updateRes(int index) {}
    void updatePalaces() {}
    void inspectResTime() {}
    void ModifyResCallBack();
    void modifyOutsResOk(engine::Ref* object);

    void ChangeNameCallBack();
    void SendGiftCallBack();
    void ChangePosCallBack();

    // Accepts every touch without a hit test. A targeted delegate that returned false here would
    // not get the matching onTouchEnded, where this class handles the touch.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Gives out a raw pointer to the window's own list, not a copy. Changes made through it are
    // seen by the window.
    engine::Array* getOffices() const { return m_offices; }
    int getBannerId() const { return m_bannerId; }
    // Returns a reference to the field, so it is valid only as long as the window and follows
    // later changes. Copy the string to keep it.
    const std::string& getKingPortrait() const { return m_kingPortrait; }
    const std::string& getPalacePicture() const { return m_palacePicture; }
    engine::Node* getOfficerGrid() const { return m_oNode; }
    engine::Node* getServantGrid() const { return m_sNode; }
    engine::Node* getKingBar() const { return m_funBtnNode; }
    engine::ControlButton* getNameButton() const { return m_changeNameBtn; }
    RVLabel* getKingdomLabel() const { return m_serverTF; }
    RVLabel* getRegionLabel() const { return m_regionTF; }
    RVLabel* getKingLabel() const { return m_playerTxt; }
    RVLabel* getAllianceLabel() const { return m_allianceTxt; }
    engine::Node* getFlagNode() const { return m_flagNode; }
    engine::Node* getIconNode() const { return m_iconNode; }

private:
    // Private here, yet still callable through the base type, which is how layout loading can
    // reach it.
    void bindLayout(LayoutBindings& bind) override;
    void sendOfficersRequest();
    void placeSections(float extra);
    void applyKing(OfficeDataInfo* king, const std::string& kingdomName);

    SafeObject<engine::Array> m_offices;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_bannerId = 0;
    std::string m_kingPortrait;
    std::string m_palacePicture;
    // Starts as false, so a new window does not count as waiting.
    bool m_waitingForOfficers = false;

    SafeObject<engine::Node> m_viewBgNode;
    SafeObject<engine::Node> m_officalsNode;
    SafeObject<engine::Node> m_servantNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_flagNode;
    SafeObject<engine::Node> m_kingNode;
    SafeObject<engine::Node> m_scNode;
    SafeObject<engine::Node> m_oNode;
    SafeObject<engine::Node> m_sNode;
    SafeObject<engine::Node> m_funBtnNode;
    SafeObject<RVLabel> m_allianceTxt;
    SafeObject<RVLabel> m_playerTxt;
    SafeObject<RVLabel> m_regionTF;
    SafeObject<RVLabel> m_serverTF;
    SafeObject<engine::Scale9Sprite> m_topBg;
    SafeObject<engine::Scale9Sprite> m_officerBg;
    SafeObject<engine::Scale9Sprite> m_captiveBg;
    SafeObject<engine::ControlButton> m_changeNameBtn;
    SafeObject<engine::ControlButton> m_changePositionBtn;
    SafeObject<engine::ControlButton> m_giftBtn;
    SafeObject<RVLabel> m_officialsTxt1;
    SafeObject<RVLabel> m_officialsTxt2;
    SafeObject<RVLabel> m_changeNameLabel;
    SafeObject<RVLabel> m_changePositionLabel;
    SafeObject<RVLabel> m_giftLabel;
};
