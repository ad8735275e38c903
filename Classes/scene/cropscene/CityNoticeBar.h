// The HUD's one-line ticker of server announcements: each notice scrolls from right to left through a clipped strip
// once on arrival and again whenever its cycle has passed, while the strip behind it fades in and out.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class Array;
class LabelTTF;
} // namespace engine

class CityNoticeBar : public engine::Creatable<CityNoticeBar, engine::Node> {
public:
    static constexpr int kRequestId = 1063;
    static constexpr float kScrollSpeed = 60;
    static constexpr float kMinScrollSeconds = 2;
    static constexpr float kFadeSeconds = 1;
    /// The delay of every notice of a list that cut a scroll short.
    static constexpr float kCutDelay = 2;
    static constexpr int kActionTag = 666;
    static constexpr float kFontSize = 20;

    ~CityNoticeBar() override;

    bool init(const engine::Size& size);
    void onEnter() override;
    void onExit() override;

    /// Asks the server for the current notices.
    void firstRequest();
    /// Makes the strip (the bar's parent) invisible until the next scroll.
    void hide();
    void updateNotice(engine::Ref* object);
    void noticeTimer(float dt);
    void broadcastOneNotice(const std::string& text);
    void forceEndBroadcast();
    void callAfterNotice();

    bool isBroadcasting() const { return m_broadcasting; }
    bool isNoticeArmed() const { return m_noticeArmed; }
    const std::vector<float>& getNoticeWaits() const { return m_noticeWait; }
    engine::LabelTTF* getScrollLabel() const { return m_scrollLabel; }

private:
    bool m_broadcasting = false;
    bool m_noticeArmed = false;
    SafeObject<engine::Array> m_notices;
    std::vector<float> m_noticeWait;
    /// Whether each notice has been shown. A notice that repeats at once (a cycle of 0 or less) would otherwise be
    /// due on every frame past its stop time and keep the others from their turn; such a notice, once shown, is not
    /// shown again after its stop time, as an announcement past its end time is not repeated.
    std::vector<bool> m_noticeShown;
    SafeObject<engine::LabelTTF> m_scrollLabel;
    float m_labelRestX = 0;
    float m_labelEntryX = 0;
    engine::Size m_barSize{};
};
