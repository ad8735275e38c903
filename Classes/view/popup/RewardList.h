// A row of reward cells, centred on x = 0, from a reward text "type,id,count|type,id,count|...".
#pragma once

#include "engine/scene/Node.h"

#include <string>

class RewardList : public engine::Creatable<RewardList, engine::Node> {
public:
    ~RewardList() override = default;
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }
    /// The distance between the centres of two cells.
    static constexpr int kCellStep = 100;

    virtual bool init(const std::string& rewards);

    /// The x of the first of n cells, so that the row is centred.
    static int firstCellX(int count);

private:
    std::string m_rewards;
};
