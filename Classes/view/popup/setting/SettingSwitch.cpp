#include "view/popup/setting/SettingSwitch.h"

#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Sprite.h"

namespace setting_switch {

void draw(engine::Sprite* track, engine::Sprite* knob, bool on)
{
    if (track) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(on ? "shezhi_di2.png" : "shezhi_di1.png")) {
            track->setSpriteFrame(frame);
        }
    }
    if (knob) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(on ? "shezhi_yuan2.png" : "shezhi_yuan1.png")) {
            knob->setSpriteFrame(frame);
        }
        knob->setPositionX(on ? kKnobOffset : -kKnobOffset);
    }
}

void confirm(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), 7, 0, false, 2147483647);
}

} // namespace setting_switch
