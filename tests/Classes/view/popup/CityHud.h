// The game's HUD over the city, for the tests of the frame a page stands in.
#pragma once

#include "Ext/RVReloadRes.h"
#include "view/hud/UIMainScence.h"

#include "engine/scene/Node.h"

namespace testing_popup {

/// Makes the HUD with the common sheets, puts it into `parent` and shows the city's controls; the HUD goes with this
/// object.
class CityHud {
public:
    explicit CityHud(engine::Node& parent)
    {
        RVReloadRes::load_common_resource();
        UIMainScence::creatInstance();
        m_hud = UIMainScence::getInstance();
        if (m_hud) {
            parent.addChild(m_hud);
            m_hud->showMainCastleScene();
        }
    }
    ~CityHud() { UIMainScence::purgeData(); }
    CityHud(const CityHud&) = delete;
    CityHud& operator=(const CityHud&) = delete;

    UIMainScence* get() const { return m_hud; }
    UIMainScence* operator->() const { return m_hud; }

private:
    UIMainScence* m_hud = nullptr;
};

} // namespace testing_popup
