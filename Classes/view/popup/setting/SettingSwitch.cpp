/*
 * Helpers for the settings pages that keep no state of their own: a switch is drawn purely from
 * the flag passed in, and a list is sized from the area that will hold it.
 */
#include "view/popup/setting/SettingSwitch.h"

#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "view/popup/BasePopWindow.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"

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
        // Moved even when no frame was loaded, so the knob's side still shows the state: 29 for
        // on, -29 for off.
        knob->setPositionX(on ? kKnobOffset : -kKnobOffset);
    }
}

void confirm(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), 7, 0, false, 2147483647);
}

} // namespace setting_switch

namespace setting_page {

engine::TableView* addList(engine::Node* listArea, engine::TableViewDataSource* source,
                           engine::TableViewDelegate* delegate)
{
    // The area has to grow before the table is created, because the table takes its size from it:
    // 600 high with 100 extra gives a table 700 high. A second call on the same area would grow it
    // again.
    if (listArea) {
        const engine::Size size = listArea->getContentSize();
        listArea->setContentSize(engine::Size(size.width, size.height + BasePopWindow::getWindowExtHeight()));
    }
    engine::TableView* table =
        engine::TableView::create(source, listArea ? listArea->getContentSize() : engine::Size());
    table->setDelegate(delegate);
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setTouchPriority(1);
    if (listArea) {
        listArea->addChild(table);
    }
    return table;
}

} // namespace setting_page
