/*
 * Does the layout work that the report windows have in common. The order matters: fitToScreen
 * first gives the list area its final height, addScrollView then takes that height for the view,
 * and placeContent is called whenever the depth of the content is known or changes. Null nodes are
 * skipped throughout.
 */
#include "view/popup/mail/ReportPage.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "model/MailDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <string>

namespace report_page {

void growBy(engine::Node* node, float by)
{
    if (!node) {
        return;
    }
    engine::Size size = node->getContentSize();
    size.height += by;
    if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node)) {
        panel->setPreferredSize(size);
    } else {
        node->setContentSize(size);
    }
}

int fitToScreen(engine::Node* ground, std::initializer_list<engine::Node*> grown, engine::Node* bottom)
{
    int growth = 0;
    if (ground) {
        const float before = ground->getContentSize().height;
        BasePopWindow::changeShowBgHeight(ground);
        // The growth is measured from the panel itself and cut to a whole number, so 148.6 becomes
        // 148 for all the parts. Without a ground panel it is 0 and nothing moves.
        growth = static_cast<int>(ground->getContentSize().height - before);
    }
    for (engine::Node* node : grown) {
        growBy(node, static_cast<float>(growth));
    }
    if (bottom) {
        bottom->setPositionY(bottom->getPositionY() - static_cast<float>(growth));
    }
    return growth;
}

engine::ScrollView* addScrollView(engine::Node* list, engine::Node* content, engine::Vec2 anchor,
                                  std::optional<int> touchPriority)
{
    if (!list) {
        return nullptr;
    }
    engine::ScrollView* scroll = engine::ScrollView::create(list->getContentSize(), nullptr);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setAnchorPoint(anchor);
    // Without a given priority the view keeps its own.
    if (touchPriority) {
        scroll->setTouchPriority(*touchPriority);
    }
    list->addChild(scroll);
    if (content) {
        scroll->addChild(content);
    }
    return scroll;
}

void placeContent(engine::ScrollView* scroll, const engine::Node* list, engine::Node* content, float height,
                  float shown)
{
    if (content) {
        content->setPositionY(height);
    }
    if (scroll && list) {
        scroll->setContentSize({list->getContentSize().width, shown});
        // Brings the top into view: with a list 500 high and 886 of content the offset is -386.
        // Content of only 400 gives +100, so it still hangs from the top edge.
        scroll->setContentOffset({0, list->getContentSize().height - shown}, false);
    }
}

void showDate(RVLabel* label, const MailDataInfo* mail)
{
    if (label && mail) {
        label->setString(RVUsualMeths::timeStampToDate(mail->createTime));
    }
}

void readContent(const MailDataInfo* mail)
{
    if (mail) {
        PostController::getInstance()->readPostFromServer(mail->uid, std::to_string(mail->type));
    }
}

} // namespace report_page
