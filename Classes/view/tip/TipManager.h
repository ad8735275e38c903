// A record of the automatic tip that each node asked for: its text, the node to hold it and its type.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

/// The kinds of automatic tip; what each looks like is left to whoever shows them.
using TIPTYPE = int;

class TipManager {
public:
    static constexpr std::string_view kTargetKey = "TIP_KEY_TARGET";
    static constexpr std::string_view kMessageKey = "TIP_KEY_MSG";
    static constexpr std::string_view kContainerKey = "TIP_KEY_CONTAINER";
    static constexpr std::string_view kTypeKey = "TIP_KEY_TYPE";

    /// The manager made last, or null while there is none.
    static TipManager* getInstance();

    TipManager();
    ~TipManager();
    TipManager(const TipManager&) = delete;
    TipManager& operator=(const TipManager&) = delete;

    /// The hint level of the running scene.
    engine::Node* getTipDefaultContainer() const;
    void addAutoTip(engine::Node* node, const std::string& text, TIPTYPE type);
    /// A node that has a record already keeps its first one.
    void addAutoTip(engine::Node* node, const std::string& text, engine::Node* container, TIPTYPE type);
    engine::Dictionary* creatAutoTipObj(engine::Node* node, const std::string& text, engine::Node* container,
                                        TIPTYPE type) const;
    bool isAddAutoTip(engine::Node* node) const;
    /// The node's record, or null.
    engine::Dictionary* getAutoObjByKey(engine::Node* node) const;
    void delAutoTip(engine::Node* node);
    /// Tips are recorded, never drawn.
    void showDefaultTip() {}
    void hideTip() {}

private:
    static TipManager* s_instance;

    SafeObject<engine::Dictionary> m_defaultDictionary;
    std::map<engine::Node*, SafeObject<engine::Dictionary>> m_tips;
};
