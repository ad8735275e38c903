// The HUD's chat ticker, and the notice bar and queue window it makes when it enters the scene.
#include "view/hud/UIMainScence.h"
#include "view/hud/UIMainScenceHelpers.h"
#include "view/popup/queue/MainUIQueueWindow.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/chat/ChatController.h"
#include "model/WorldData.h"
#include "scene/cropscene/CityNoticeBar.h"

#include "Ext/RVLangText.h"
#include "engine/actions/ActionInstant.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

namespace {

constexpr int kKingdomChannel = 0;
constexpr int kAllianceChannel = 2;
/// The channel that the ticker never takes over from a tap.
constexpr int kKeptChannel = 3;
constexpr const char* kKingdomKey = "100100";
constexpr const char* kAllianceKey = "110002";
constexpr const char* kNoMessageKey = "100106";
constexpr float kNameGap = 4;
/// A message whose right edge reaches this x is cut back until it lies left of `kCutBackTo`.
constexpr float kCutFrom = -70;
constexpr float kCutBackTo = -80;
/// No strip holds this many letters, even of the narrowest: a longer message is cut to it before the cut by letters,
/// so that a very long line costs no more layouts than one the strip could nearly show.
constexpr int kMostTickerLetters = 200;
/// A message taller than this has wrapped.
constexpr float kOneLineHeight = 30;
constexpr const char* kEllipsis = "...";
constexpr int kNoticeBarZ = 10;
constexpr float kQueueWindowY = -200;

std::string channelLabel(const char* key)
{
    return fmt::sprintf("[%s]", langText(key));
}

} // namespace

void UIMainScence::updatePlayerChatData(int channel)
{
    if (!m_entered || !WorldData::shared()->isMainUiCreated || !m_chatName || !m_chatTypeText || !m_messageText) {
        return;
    }
    m_chatName->setString("");
    m_chatTypeText->setString("");
    if (m_chatChannel != kKeptChannel) {
        m_chatChannel = channel;
    }

    const ChatController* chat = ChatController::getInstance();
    ChatStructure* line = nullptr;
    if (channel == kKingdomChannel && !chat->countryLines.empty()) {
        line = chat->countryLines.back().get();
        if (!line->chatInfo.has_user()) {
            return;
        }
        m_chatTypeText->setString(channelLabel(kKingdomKey));
    } else if (channel == kAllianceChannel && !chat->allianceLines.empty() &&
               WorldData::shared()->playerInfo.isInUnion()) {
        line = chat->allianceLines.back().get();
        m_chatTypeText->setString(channelLabel(kAllianceKey));
    }
    if (!line) {
        // The empty-channel text is shown whole, never cut; its wording is kept short enough for the strip.
        m_messageText->setString(langText(kNoMessageKey));
        m_messageText->setPositionX(m_chatName->getPositionX());
        m_chatTypeText->setString(channelLabel(kKingdomKey));
        return;
    }

    const ExChatInfo& info = line->chatInfo;
    const std::string& tag = info.alliancedata().abbrname();
    const std::string name = tag.empty() ? info.user().nickname() : "(" + tag + ") " + info.user().nickname();
    std::string content = info.content();
    if (name.empty() || content.empty()) {
        return;
    }
    m_chatName->setDimensions({0, 0});
    m_chatName->setString(name + ": ");
    m_messageText->setPositionX(m_chatName->getPositionX() + m_chatName->getContentSize().width + kNameGap);
    fitTickerMessage(content);

    if (line->positionIndex > 0) {
        engine::RefPtr<ChatStructure> named(line);
        m_messageText->setLinkTarget(engine::CallFunc::create([named] { named->gotoPosInWorld(); }));
    } else {
        m_messageText->setLinkTarget(nullptr);
    }
}

void UIMainScence::fitTickerMessage(std::string content)
{
    m_messageText->setString(content);
    const auto rightEdge = [this] { return m_messageText->getPositionX() + m_messageText->getContentSize().width; };
    const auto wrapped = [this] { return m_messageText->getContentSize().height > kOneLineHeight; };
    if (rightEdge() < kCutFrom && !wrapped()) {
        return;
    }
    if (RV_UTF8Utils::getStrLen(content) > kMostTickerLetters) {
        content = RVUsualMeths::subStrByUTF8(content, 0, kMostTickerLetters);
        m_messageText->setString(content);
    }
    bool tallWithEllipsis = false;
    // A name that alone reaches past the cut leaves nothing to cut: the loop ends at an empty message.
    while ((rightEdge() >= kCutBackTo || wrapped() || tallWithEllipsis) && !content.empty()) {
        content = RVUsualMeths::subStrByUTF8(content, 0, RV_UTF8Utils::getStrLen(content) - 1);
        m_messageText->setString(content + kEllipsis);
        tallWithEllipsis = wrapped();
        m_messageText->setString(content);
    }
    m_messageText->setString(content + kEllipsis);
}

void UIMainScence::dealChangeChatPannel(int channel)
{
    updatePlayerChatData(channel);
}

void UIMainScence::initCityNoticeBar()
{
    if (!m_noticeNode) {
        return;
    }
    const engine::Size size = m_noticeNode->getContentSize();
    m_noticeNode->setZOrder(kNoticeBarZ);
    CityNoticeBar* bar = CityNoticeBar::create(size);
    if (!bar) {
        return;
    }
    m_noticeNode->addChild(bar);
    bar->setPosition(size.width / 2, size.height / 2);
    bar->hide();
    bar->firstRequest();
}

void UIMainScence::initQueueWindow()
{
    MainUIQueueWindow* panel = MainUIQueueWindow::create();
    if (!panel || !m_buildNode) {
        return;
    }
    m_queueWindow = panel;
    m_buildNode->addChild(panel);
    panel->setPositionY(kQueueWindowY);
}
