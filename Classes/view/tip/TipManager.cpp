/*
 * Keeps one dictionary per node in a map keyed by the node's pointer. Both addAutoTip overloads
 * end in creatAutoTipObj, which packs the request under the header's string keys, and the lookups
 * and delAutoTip work on the same map. The constructor publishes the instance, so getInstance
 * creates nothing itself.
 */
#include "view/tip/TipManager.h"

#include "controller/scene/SceneNewManager.h"

#include "engine/base/String.h"
#include "engine/scene/Layer.h"

#include <fmt/format.h>

TipManager* TipManager::s_instance = nullptr;

TipManager* TipManager::getInstance()
{
    return s_instance;
}

TipManager::TipManager() : m_defaultDictionary(engine::Dictionary::create())
{
    s_instance = this;
}

TipManager::~TipManager()
{
    // An older manager destroyed after a newer one was made must leave the newer one's pointer
    // alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

engine::Node* TipManager::getTipDefaultContainer() const
{
    return SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint);
}

void TipManager::addAutoTip(engine::Node* node, const std::string& text, TIPTYPE type)
{
    addAutoTip(node, text, nullptr, type);
}

void TipManager::addAutoTip(engine::Node* node, const std::string& text, engine::Node* container, TIPTYPE type)
{
    // The record is built before the map is searched, and dropped if the node has one already; to
    // change a tip, call delAutoTip first.
    m_tips.try_emplace(node, creatAutoTipObj(node, text, container, type));
}

engine::Dictionary* TipManager::creatAutoTipObj(engine::Node* node, const std::string& text, engine::Node* container,
                                                TIPTYPE type) const
{
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(node, kTargetKey);
    record->setObject(engine::String::create(text), kMessageKey);
    if (container) {
        record->setObject(container, kContainerKey);
    }
    record->setObject(engine::String::create(fmt::format("{}", type)), kTypeKey);
    return record;
}

bool TipManager::isAddAutoTip(engine::Node* node) const
{
    return m_tips.contains(node);
}

engine::Dictionary* TipManager::getAutoObjByKey(engine::Node* node) const
{
    const auto found = m_tips.find(node);
    return found == m_tips.end() ? nullptr : found->second.getObject();
}

void TipManager::delAutoTip(engine::Node* node)
{
    m_tips.erase(node);
}
