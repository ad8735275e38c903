/*
 * Shows one mail group as a scrolling table of preview rows and acts as that table's data source
 * and delegate. init loads the picture sheets and the layout, fits the list to the window's extra
 * height, picks the button row for the group, then asks MailNewManager for the mail list. The rows
 * wait for the answer: onEnter registers onMailListBack, which copies the ids into m_mailIdList
 * and reloads the table. The table then calls back for the row count and for a MailNewPreviewCell
 * per id.
 */
#include "view/popup/mail/MailNewPopupWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/main/MainManagerController.h"
#include "view/popup/mail/MailNewPreviewCell.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

constexpr int kMailSheet = 503;

// Loads or releases the same three resources, so the two calls stay in balance. A sheet added here
// is covered both by init and by the cleanup function that init sets.
void loadSheets(bool load)
{
    RVReloadRes::do_resource_by_zpv_common_index(kMailSheet, load);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", load);
    RVReloadRes::do_resource_by_zpv_common_name("Monster", load);
}

// Lets callers pass a node that the layout did not bind: a null node is skipped.
void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

MailNewPopupWindow::MailNewPopupWindow() = default;
MailNewPopupWindow::~MailNewPopupWindow() = default;

bool MailNewPopupWindow::init(int mailGroup)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Comes after the base init, so a failed base init returns before anything is loaded that
    // would need releasing.
    loadSheets(true);
    setCleanupFunction([] { loadSheets(false); });
    setShowUItype(kShowType);
    m_mailGroup = mailGroup;
    m_mailIdList.clear();
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");

    // The extra height is cut to whole units once, and that same number both lengthens the lists
    // and lowers the bottom node. An extra of 100.7 adds 100 to the lists and moves the node down
    // by 100.
    const int extra = static_cast<int>(getWindowExtHeight());
    for (engine::Node* container : {m_listContainer1.getObject(), m_listContainer2.getObject()}) {
        if (container) {
            const engine::Size size = container->getContentSize();
            container->setContentSize({size.width, size.height + static_cast<float>(extra)});
        }
    }
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - static_cast<float>(extra));
    }

    // Groups 0 and 1 get the two-button row and group 2 the three-button row. For another group
    // both rows are hidden.
    const bool twoButtons = mailGroup == 0 || mailGroup == 1;
    show(m_2buttons, twoButtons);
    show(m_3buttons, mailGroup == 2);

    // Groups 0 to 2 list in the first container, other groups in the second.
    engine::Node* container = mailGroup >= 0 && mailGroup <= 2 ? m_listContainer1 : m_listContainer2;
    if (container) {
        // The table takes the container's size here, so it has to be made after the loop above has
        // added the extra height.
        m_tableView = engine::TableView::create(this, container->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(1);
        m_tableView->setPositionX(0);
        container->addChild(m_tableView);
    }

    RVUsualMeths::setButtonLabelStr(m_readAllBtn2, langText("160022"));
    RVUsualMeths::setButtonLabelStr(m_readAllBtn3, langText("160022"));
    RVUsualMeths::setButtonLabelStr(m_deleteAllBtn2, langText("160027"));
    RVUsualMeths::setButtonLabelStr(m_deleteAllBtn3, langText("160027"));
    RVUsualMeths::setButtonLabelStr(m_getAllBtn3, langText("多语言 一键领取"));
    if (m_noMail) {
        m_noMail->setString(langText("160011"));
    }
    // The mask is sized to the whole screen rather than to the window, and its y is set to half
    // the screen height.
    if (m_darkFrameMask) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        m_darkFrameMask->setContentSize(screen);
        m_darkFrameMask->setPositionY(screen.height / 2);
    }

    // The table is still empty at this point. The waiting panel stays up until onMailListBack
    // takes it down, which also happens when the list comes back empty.
    MailNewManager::getInstance()->requestMailList(mailGroup, 0);
    MainManagerController::getInstance()->showWaitingPanel();
    return true;
}

void MailNewPopupWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer1", m_listContainer1);
    bind.member("m_listContainer2", m_listContainer2);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_2buttons", m_2buttons);
    bind.member("m_readAllBtn2", m_readAllBtn2);
    bind.member("m_deleteAllBtn2", m_deleteAllBtn2);
    bind.member("m_3buttons", m_3buttons);
    bind.member("m_readAllBtn3", m_readAllBtn3);
    bind.member("m_deleteAllBtn3", m_deleteAllBtn3);
    bind.member("m_getAllBtn3", m_getAllBtn3);
    bind.member("m_noMail", m_noMail);
    bind.member("m_darkFrameMask", m_darkFrameMask);
    bind.member("m_noMailParNode", m_noMailParNode);
    bind.handler("onReadAllClick", this, &MailNewPopupWindow::onReadAllClick);
    bind.handler("onDeleteAllClick", this, &MailNewPopupWindow::onDeleteAllClick);
    bind.handler("onGetAllClick", this, &MailNewPopupWindow::onGetAllClick);
}

void MailNewPopupWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(notice_mail::kNewListBack, &MailNewPopupWindow::onMailListBack);
    observeUntilExit(notice_mail::kNewDataBack, &MailNewPopupWindow::onMailDataBack);
}

void MailNewPopupWindow::onMailListBack()
{
    // The id list is replaced as a whole, not appended to, and this must happen before reloadData,
    // because the table reads its row count and rows from m_mailIdList.
    const std::vector<int32_t> ids = MailNewManager::getInstance()->getIdVecForMailData();
    m_mailIdList.assign(ids.begin(), ids.end());
    MainManagerController::getInstance()->removeWaitingPanel();
    if (m_tableView) {
        m_tableView->reloadData();
    }
    show(m_noMailParNode, m_mailIdList.empty());
}

engine::TableViewCell* MailNewPopupWindow::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Guards the lookup below: with 3 mails, index 3 gives null.
    if (idx >= m_mailIdList.size()) {
        return nullptr;
    }
    // A new cell is made for each request instead of reusing a dequeued one.
    // MailNewPreviewCell::setData relies on this, since it removes the reward mark's children for
    // good.
    MailNewPreviewCell* cell = MailNewPreviewCell::create();
    if (cell) {
        cell->setData(m_mailIdList[idx]);
    }
    return cell;
}
