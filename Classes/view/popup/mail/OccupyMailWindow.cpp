/*
 * Builds the page of a camp report and fills it again when its content arrives. init loads the
 * layout, stretches it to the screen, records where the movable parts stand and puts m_moveNode
 * into a scroll view; it then fills the page at once if the content was read before, or asks the
 * server for it. refreshWindow goes back to the recorded places before it shifts or grows a part,
 * and leaves the depth of the page in m_cursor. placeContent turns that depth into the scrolled
 * height, so it has to run after each refresh.
 */
#include "view/popup/mail/OccupyMailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"
#include "view/popup/mail/ReportPreviewCells.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

constexpr int kKeepSheet = 520;

constexpr float kPortraitWidth = 92;
// Without a player section the troop frame, its two headings and the rows move up by this much to
// take its place.
constexpr float kHiddenPlayerShift = 100;
constexpr float kBareListHeight = 430;

// Changes the height alone. Like the other small helpers here it passes over a null node, so a
// member that the layout did not bind is simply left out.
void setHeight(engine::Scale9Sprite* panel, float height)
{
    if (panel) {
        panel->setPreferredSize({panel->getContentSize().width, height});
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

// A missing node reads as 0, which does no harm because setY skips the same node later.
float yOf(const engine::Node* node)
{
    return node ? node->getPositionY() : 0;
}

void setY(engine::Node* node, float y)
{
    if (node) {
        node->setPositionY(y);
    }
}

} // namespace

OccupyMailWindow::OccupyMailWindow() = default;
OccupyMailWindow::~OccupyMailWindow() = default;

bool OccupyMailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kSheet);
    // The pictures below lie in sheets of their own, which the report would otherwise only find when a page beneath
    // it happened to hold them, showing blanks where nothing does. The keep toggle's pictures:
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    // Troop numerals.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 500);
    // A layout that fails to load does not fail the window: it takes the size of the screen, and
    // the checks on the members below skip what was not bound.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    RVUsualMeths::setButtonLabelStr(m_deleteBtn, langText("200009"));
    m_contentNode = engine::Node::create();
    setWindowTitleName(langText("160010"), "");
    report_page::showDate(m_timeText, mail);
    if (m_titleText) {
        m_titleText->setString(langText("160700"));
    }
    // A null mail counts as an ordinary point.
    const bool territory = mail && mail->pointType == kTerritoryPoint;
    if (m_occupyText) {
        // The position is still left empty here; refreshWindow writes the text again with the
        // tile's coordinates.
        m_occupyText->setString(territory ? langText("105712")
                                          : RegionalController::shared()->getLangForKey1("160702", ""));
    }
    // The stretch comes before addScrollView, which takes the size of m_listContainer as it is at
    // that moment.
    report_page::fitToScreen(m_buildBG, {m_listContainer, m_bg}, m_downNode);
    m_scrollView = report_page::addScrollView(m_listContainer, m_contentNode, {0, 0});
    if (m_battlePicNode) {
        m_battlePicNode->addChild(
            RVReloadRes::create_sprite(territory ? "Mail_darksoil.png" : "Mail_zhaying_succeed.png"));
    }
    // These are the untouched places and heights of the layout. They must be read before the first
    // refreshWindow, which sets the parts back to them and would otherwise set them to 0.
    m_kuangY = yOf(m_kuangBG);
    m_armsNameY = yOf(m_armsName);
    m_armsNunY = yOf(m_armsNun);
    m_armsListY = yOf(m_armsListNode);
    m_kuangHeight = m_kuangBG ? m_kuangBG->getContentSize().height : 0;
    m_listHeight = m_listBG ? m_listBG->getContentSize().height : 0;
    if (m_moveNode) {
        // The local reference holds the node while its parent lets go of it. It is taken out
        // without cleanup because it goes on living under m_contentNode.
        const engine::RefPtr<engine::Node> keep(m_moveNode.getObject());
        m_moveNode->removeFromParentAndCleanup(false);
    }
    m_cursor = kContentTop;
    if (m_moveNode) {
        m_contentNode->addChild(m_moveNode);
        // The node stands at -666 inside m_contentNode, which placeContent raises by the depth of
        // the page. With no extra rows the two cancel out and it ends at 0; with 220 of extra rows
        // it ends at 220, which leaves room for them below.
        m_moveNode->setPosition({0, static_cast<float>(m_cursor)});
    }
    // Must exist before refreshWindow, which skips the player's own picture without it.
    m_headImage = RVUserHImgNode::create();
    if (mail && mail->contentRead) {
        refreshWindow();
    } else {
        getData();
    }
    // Needed on both paths: while the content is still awaited, the scrolled area already gets its
    // basic height of 666.
    placeContent();
    return true;
}

void OccupyMailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_occupyText", m_occupyText);
    bind.member("m_failText", m_failText);
    bind.member("m_palyName", m_palyName);
    bind.member("m_playLv", m_playLv);
    bind.member("m_armsName", m_armsName);
    bind.member("m_armsNun", m_armsNun);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_failNode", m_failNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_picHeadNode", m_picHeadNode);
    bind.member("m_playerNode", m_playerNode);
    bind.member("m_armsListNode", m_armsListNode);
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_bg", m_bg);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_listBG", m_listBG);
    bind.member("m_kuangBG", m_kuangBG);
    bind.member("m_paneBg", m_paneBg);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.handler("onDeleteClick", this, &OccupyMailWindow::onDeleteClickHandler);
    bind.handler("onBtnPosClick", this, &OccupyMailWindow::onBtnPosClickHandler);
    bind.handler("onAddSaveClick", this, &OccupyMailWindow::onAddSaveClickHandler);
}

void OccupyMailWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Both notifications lead to the same handler, and a second one only builds the same page
    // again.
    observeUntilExit("mailContentRead", &OccupyMailWindow::contentArrived);
    observeUntilExit("MAILNEW_DATA_BACK", &OccupyMailWindow::contentArrived);
    if (m_mail) {
        // Replaces the general title that init set with the mail's own.
        setWindowTitleName(m_mail->showName, "");
    }
}

void OccupyMailWindow::getData()
{
    report_page::readContent(m_mail);
}

// The notification does not say here which mail it is about, so the flag of this window's mail
// decides. After the refresh the content is placed again, since the number of rows may have
// changed the depth.
void OccupyMailWindow::contentArrived()
{
    if (m_mail && m_mail->contentRead) {
        refreshWindow();
        placeContent();
    }
}

void OccupyMailWindow::placeContent()
{
    // m_cursor runs downward from 0 and is negative, so its negation is the height: -886 gives a
    // content node raised by 886 and a scrolled area 886 high.
    report_page::placeContent(m_scrollView, m_listContainer, m_contentNode, static_cast<float>(-m_cursor));
}

// Fills the page from the mail in three steps: back to the layout's places, then the player
// section, then the troops or the failure note. It changes m_cursor but not the scroll view, which
// is left to placeContent.
void OccupyMailWindow::refreshWindow()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    report_actions::showSaveButtons(mail, m_addSaveBtn, m_unSaveBtn);
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(mail->occupyPointId));
    // The frame starts hidden and comes back only when the troop array has entries.
    setShown(m_kuangBG, false);
    const bool territory = mail->pointType == kTerritoryPoint;
    if (m_occupyText) {
        m_occupyText->setString(territory ? langText("105712")
                                          : RegionalController::shared()->getLangForKey3(
                                                "160702", "", std::to_string(static_cast<int>(at.x)),
                                                std::to_string(static_cast<int>(at.y))));
    }
    // Every run starts from the layout's places, so that a second one builds the same page.
    m_cursor = kContentTop;
    setY(m_kuangBG, m_kuangY);
    setY(m_armsName, m_armsNameY);
    setY(m_armsNun, m_armsNunY);
    setY(m_armsListNode, m_armsListY);
    setHeight(m_kuangBG, m_kuangHeight);
    setHeight(m_listBG, m_listHeight);
    if (m_armsListNode) {
        // Takes away the rows of an earlier run, which the new ones would otherwise cover.
        m_armsListNode->removeAllChildren();
    }

    engine::Dictionary* user = mail->occupyUser;
    // Stays 0 while the player section is shown, so the parts below keep the layout's places.
    float shift = 0;
    if (user) {
        if (m_playLv) {
            m_playLv->setString("Lv." + std::to_string(dict_read::integer(user, "lv")));
        }
        if (m_palyName) {
            m_palyName->setString(dict_read::text(user, "name"));
        }
        if (m_picHeadNode) {
            // The node holds one portrait at a time; without this each refresh would lay another
            // on top.
            m_picHeadNode->removeAllChildren();
            engine::Sprite* portrait = RVReloadRes::create_sprite(reportPortraitFile(dict_read::text(user, "pic")));
            const float own = portrait->getContentSize().width;
            if (own > 0) {
                // Only shrinks: a picture 184 wide is scaled by 0.5, one 60 wide keeps its size.
                // The check above keeps a width of 0 out of the division.
                portrait->setScale(std::min(1.0F, kPortraitWidth / own));
            }
            m_picHeadNode->addChild(portrait);
            const int picVer = dict_read::integer(user, "picVer");
            // The bundled portrait is already in place, so it stays visible if this branch is not
            // taken.
            if (RVUsualMeths::isUseSystemPic(picVer) && m_headImage) {
                std::string address = RVUsualMeths::getSystemPicURL(dict_read::text(user, "uid"), picVer);
                m_headImage->initPciHImgUrl2(m_picHeadNode, address, 1.0F, 90.0F, true, engine::Vec2{0, 0});
            }
        }
        setShown(m_playerNode, true);
    } else {
        setShown(m_playerNode, false);
        shift = kHiddenPlayerShift;
    }

    engine::Array* arms = mail->occupyArms;
    // Troops are listed only for an ordinary point; on a territory point the array is ignored even
    // when it is filled.
    if (arms && !territory) {
        const int n = static_cast<int>(arms->count());
        if (n > 0) {
            setShown(m_failNode, false);
            if (m_armsName) {
                m_armsName->setString(langText("200037"));
            }
            if (m_armsNun) {
                m_armsNun->setString(langText("160917"));
            }
            setShown(m_kuangBG, true);
            // The shift is added to the recorded place and not to the current one, so it does not
            // add up over several runs.
            setY(m_kuangBG, m_kuangY + shift);
            setY(m_armsName, m_armsNameY + shift);
            setY(m_armsNun, m_armsNunY + shift);
            setY(m_armsListNode, m_armsListY + shift);
            int row = 0;
            for (engine::Ref* element : *arms) {
                auto* entry = dynamic_cast<engine::Dictionary*>(element);
                // An entry of another type is skipped before the row is counted and leaves no gap
                // in the list.
                if (!entry) {
                    continue;
                }
                DetectArmyCell* cell = DetectArmyCell::create(dict_read::text(entry, "armyId"),
                                                              dict_read::integer(entry, "armyNum"), false);
                if (cell && m_armsListNode) {
                    cell->setAnchorPoint({0, 0});
                    // Rows run downward from the list node: 0, -110, -220 and so on.
                    cell->setPosition({0, static_cast<float>(-kRowHeight * row)});
                    m_armsListNode->addChild(cell);
                }
                ++row;
            }
            // The layout's heights already cover the first row, so only the further ones count.
            // Four rows add 330 to both panels and take m_cursor from -666 to -996.
            if (row > 1) {
                const float extra = static_cast<float>((row - 1) * kRowHeight);
                setHeight(m_kuangBG, m_kuangHeight + extra);
                setHeight(m_listBG, m_listHeight + extra);
                m_cursor -= (row - 1) * kRowHeight;
            }
        } else if (!user) {
            setShown(m_kuangBG, false);
            setShown(m_failNode, true);
            if (m_failText) {
                m_failText->setString(langText("160705"));
            }
            if (m_occupyText) {
                m_occupyText->setString(langText("160703"));
            }
        }
    } else {
        // Reached without a troop array or on a territory point: no frame, no note and empty
        // headings.
        setShown(m_failNode, false);
        setShown(m_kuangBG, false);
        if (m_armsName) {
            m_armsName->setString("");
        }
        if (m_armsNun) {
            m_armsNun->setString("");
        }
        // Overrides the recorded height that was set back above; m_cursor stays at kContentTop.
        setHeight(m_listBG, kBareListHeight);
    }
}

unsigned OccupyMailWindow::numberOfCellsInTableView(RVMultiColTableView* table)
{
    const engine::Array* arms = m_mail ? m_mail->occupyArms.getObject() : nullptr;
    // Counts rows of two and rounds up: five entries give three rows, none gives 0.
    return arms ? static_cast<unsigned>((arms->count() + 1) / 2) : 0;
}

engine::TableViewCell* OccupyMailWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    const engine::Array* arms = m_mail ? m_mail->occupyArms.getObject() : nullptr;
    // An odd number of entries leaves the last row half empty. With five entries the three rows
    // have six places, and index 5 gets null.
    if (!arms || index >= arms->count()) {
        return nullptr;
    }
    auto* entry = RVUsualMeths::dynamciCaseDict(arms->objectAtIndex(index));
    const std::string general = dict_read::text(entry, "genId");
    const int level = dict_read::integer(entry, "level");
    const int colour = dict_read::integer(entry, "color");
    const int count = dict_read::integer(entry, "armyNum");
    // A used cell from the table is filled again where there is one; without a table, or with no
    // cell to spare, a new one is made below.
    if (auto* reused = table ? dynamic_cast<OccupyMailGeneralCell*>(table->dequeueGrid()) : nullptr) {
        reused->setCellData(general, count, colour, level);
        return reused;
    }
    return OccupyMailGeneralCell::create(general, count, colour, level);
}

void OccupyMailWindow::onDeleteClickHandler()
{
    // The callback holds a reference to the window, so the window is still there when the question
    // is answered.
    const engine::RefPtr<OccupyMailWindow> self(this);
    report_actions::deleteClick(m_mail, this, [self] { self->onOKDeleteMailHandler(); });
}

void OccupyMailWindow::onOKDeleteMailHandler()
{
    report_actions::confirmedDelete(m_mail);
}

void OccupyMailWindow::onAddSaveClickHandler()
{
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}

void OccupyMailWindow::onBtnPosClickHandler()
{
    // The index is passed on as it is; report_actions works out the tile.
    if (m_mail) {
        report_actions::jumpToPosition(m_mail->occupyPointId);
    }
}
