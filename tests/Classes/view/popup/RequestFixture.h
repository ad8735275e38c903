// Window tests that read what the windows queued for the game server, and that load configuration tables given as
// XML text.
#pragma once

#include "PopupFixture.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/Buffer.h"
#include "net/NetManager.h"

#include "MessageTable.h"

#include "engine/io/FileUtils.h"

#include <arpa/inet.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_popup {

class RequestTest : public PopupTest {
protected:
    /// The built content, an empty world state and nothing queued for the server.
    void SetUp() override
    {
        PopupTest::SetUp();
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        WorldData::clearData();
        clearSent();
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        clearSent();
        WorldData::clearData();
        // The tables a test loaded are its own; the store lives for the whole process.
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    /// Reads every table and the texts of the built content, as the game's start does, before a test adds its own.
    static void loadBuiltContent()
    {
        RegionalController::shared()->init();
        RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
        for (size_t frame = 0; frame <= RVConfigAnalyzer::kTableNames.size() && store->isLoading(); ++frame) {
            engine::Director::getInstance().getScheduler().update(0);
        }
        ASSERT_FALSE(store->isLoading());
    }

    /// Forgets what was queued for the server.
    static void clearSent() { NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear(); }

    /// The sequence number of the request queued last, which its answer's frame index echoes.
    static int lastSequence() { return NetManager::getInstance()->getNextSequence() - 1; }

    /// The requests of one message kind queued since the queue was last cleared, oldest first.
    template <class Message>
    static std::vector<Message> sent()
    {
        Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
        const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
        std::vector<Message> requests;
        for (size_t at = 0; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            const size_t bodyLength = ntohs(length) - 6u;
            if (ntohs(id) == kMessageId<Message>) {
                Message request;
                EXPECT_TRUE(request.ParseFromString(bytes.substr(at + 8, bodyLength)));
                requests.push_back(request);
            }
            at += 8 + bodyLength;
        }
        return requests;
    }

    /// Adds a configuration table, one `<Group name="...">` of rows, to the loaded ones.
    static void loadTable(const std::string& xml)
    {
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }
};

} // namespace testing_popup
