// The record fixture with what the controller tests add: the requests queued on the connection, read back as
// messages, and a recorder of the notifications posted.
#pragma once

#include "../model/ModelFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "net/NetManager.h"

#include "MessageTable.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

namespace controller_testing {

/// The bodies of the queued requests of one message type, oldest first.
template <class M>
std::vector<M> queued()
{
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    std::vector<M> found;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint16_t length = 0;
        uint16_t id = 0;
        std::memcpy(&length, bytes.data() + at, 2);
        std::memcpy(&id, bytes.data() + at + 2, 2);
        const size_t bodyLength = ntohs(length) - 6U;
        if (ntohs(id) == kMessageId<M>) {
            M message;
            message.ParseFromString(bytes.substr(at + 8, bodyLength));
            found.push_back(message);
        }
        at += 8 + bodyLength;
    }
    return found;
}

/// Records the names posted on the bus, of the names it was told to watch.
class PostRecorder {
public:
    explicit PostRecorder(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            m_names.emplace_back(name);
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    posts.push_back({name, object});
                },
                name);
        }
    }
    ~PostRecorder()
    {
        for (const std::string& name : m_names) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, name);
        }
    }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& post : posts) {
            out.push_back(post.name);
        }
        return out;
    }

    struct Post {
        std::string name;
        engine::Ref* object = nullptr;
    };
    std::vector<Post> posts;

private:
    std::vector<std::string> m_names;
};

class ControllerTest : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
    }

    void TearDown() override
    {
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        // A controller test that touched the backpack leaves no item records for the next test's tables.
        ToolNewManager::purgeToolData();
        ModelTest::TearDown();
    }

    /// Sets an effect's value in percent points through the research effects, which count it divided by 100.
    static void setEffect(int effectId, float percent)
    {
        WorldData::shared()->scienceEffects[effectId] = percent * 100;
    }
};

} // namespace controller_testing
