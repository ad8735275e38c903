// The seven-day sign-in: seven reward boxes of the current loop, the claimed days marked, today's day lit, and the
// button that claims it once per server day.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

/// The seven day boxes of the sign-in page.
class SignCell : public engine::Creatable<SignCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ActivityAttendItem";
    static constexpr int kDays = 7;
    static constexpr int kMarkerTag = 3;
    static constexpr int kIconTag = 2;
    static constexpr const char* kMarker = "guowangdeyiyuan_yilingqu.png";

    SignCell();
    ~SignCell() override;
    bool init();
    /// Redraws the boxes from the stored sign-in record.
    void reflushstatus(engine::Ref* object = nullptr);
    /// The claim's stamp on the box of the claimed day.
    void playEffect();
    void playEffectComplete(engine::Node* node);
    void setItemDYAt(int day, float dy);
    void setItemScale(float scale);

    engine::Node* getBox(int day) const;
    engine::Node* getLight(int day) const;
    RVLabel* getName(int day) const;
    /// The days whose boxes carry the claimed marker.
    int markedDays() const;
    /// The days whose light animation runs.
    std::vector<int> litDays() const;

private:
    void bindLayout(LayoutBindings& bind) override;

    std::map<int, engine::Node*> m_boxes;
    SafeObject<engine::Node> m_mainNode;
    std::array<SafeObject<engine::Node>, kDays> m_box;
    std::array<SafeObject<engine::Node>, kDays> m_iconLight;
    std::array<SafeObject<engine::Node>, kDays> m_iconNode;
    std::array<SafeObject<engine::Sprite>, kDays> m_boxIcon;
    std::array<SafeObject<RVLabel>, kDays> m_dayNumTxt;
    std::array<SafeObject<RVLabel>, kDays> m_name;
    std::array<SafeObject<RVLabel>, kDays> m_num;
};

class SignInWindow : public engine::Creatable<SignInWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ActivityAttendWindow";
    static constexpr const char* kSignNotice = "msgActSignBack";
    static constexpr int kDaySeconds = 86400;
    static constexpr int kTouchPriority = 1;
    enum Request { kLoad = 0, kClaim = 1 };

    SignInWindow();
    ~SignInWindow() override;

    bool init();
    void onEnter() override;

    /// Redraws the page from the stored sign-in record.
    void reflushstatus(engine::Ref* object = nullptr);
    void onReceiveClick();
    /// The start of the current server day: the latest whole-day step of the next-day time not after now.
    static int64_t currentDayStart(int64_t now, int64_t nextDay);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    SignCell* getCell() const { return m_cell; }
    engine::ControlButton* getClaimButton() const { return m_btnArrowL; }
    RVLabel* getDayText() const { return m_dayTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;
    static void send(int type);

    SafeObject<RVLabel> m_dayTxt;
    SafeObject<RVLabel> m_activityTxt;
    SafeObject<engine::ControlButton> m_btnArrowL;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_turnNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_buttonNode;
    SafeObject<engine::Node> m_centerNode;
    SafeObject<engine::Node> m_titleBar;
    SafeObject<SignCell> m_cell;
};
