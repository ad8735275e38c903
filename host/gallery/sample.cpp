// The host's sample scene, shown when the host runs it in place of the game.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/sample/SampleScene.h"

#include "engine/scene/Director.h"

namespace host {
namespace {

RV_GALLERY_ENTRY({
    .name = "sample/SampleScene",
    .className = "SampleScene",
    .kind = GalleryEntry::Kind::Scene,
    .sample = true,
    .show =
        [](Driver& driver, std::string* why) {
            if (driver.find("SampleScene"))
                return true;
            if (why)
                *why = "the sample scene is not running";
            return false;
        },
});

RV_GALLERY_ENTRY({
    .name = "sample/SampleDialog",
    .className = "SampleDialog",
    .kind = GalleryEntry::Kind::Window,
    .sample = true,
    .show = [](Driver& driver, std::string* why) { return driver.tap("m_dialogBtn", why); },
    .close = [](Driver& driver) { driver.tap("m_closeBtn"); },
});

} // namespace
} // namespace host
