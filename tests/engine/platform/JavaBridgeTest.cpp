/*
 * Checks the typed java::callStatic helpers against a fake Java side, so the tests need no Java
 * runtime. A typed call derives the JNI signature from its C++ types and passes it with the class
 * path, method and arguments to the installed JavaBridge. The fake joins the first three into one
 * key, records the call and looks up the answer. The fixture installs the fake before each test
 * and holds the recorded calls and log lines itself.
 */
#include "engine/platform/JavaBridge.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

/// A Java side of a few methods, which records every call.
class FakeJava : public JavaBridge {
public:
    struct Call {
        std::string where;
        std::vector<Value> arguments;
    };

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const std::vector<Value>& arguments) override
    {
        // The signature is part of the key, as in "app/Device.hasEnoughSpace(I)Z", so a wrongly
        // derived signature misses just like an unknown method.
        const std::string where = classPath + "." + method + signature;
        // Recorded before the lookup, so calls to missing methods are kept too.
        calls->push_back({where, arguments});
        const auto found = methods.find(where);
        if (found == methods.end())
            return std::nullopt;
        return found->second;
    }

    std::map<std::string, Value> methods;
    // Points into the fixture, because the bridge takes ownership of the fake and a test may still
    // read the records after the fake is removed.
    std::vector<Call>* calls = nullptr;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeJava>();
        fake->calls = &calls;
        // The monostate value marks a void method that exists; a missing method answers nullopt
        // instead.
        fake->methods = {
            {"app/Device.getUid()Ljava/lang/String;", std::string("abc")},
            {"app/Device.hasEnoughSpace(I)Z", true},
            {"app/Device.showToast(Ljava/lang/String;F)V", std::monostate()},
        };
        JavaBridge::set(std::move(fake));
        previousSink = setLogSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        // The fake points to calls and the sink captures this, so both must be out of use before
        // the fixture is destroyed.
        JavaBridge::set(nullptr);
        setLogSink(previousSink);
    }

    std::vector<FakeJava::Call> calls;
    std::vector<std::string> logged;
    LogSink previousSink;
};

} // namespace

TEST(JavaSignature, FollowsFromTheTypes)
{
    // The first template type is the return type and the rest are parameters, so a lone type gives
    // empty parentheses.
    EXPECT_EQ((java::signature<std::string>()), "()Ljava/lang/String;");
    EXPECT_EQ((java::signature<void, std::string>()), "(Ljava/lang/String;)V");
    EXPECT_EQ((java::signature<void, std::string, float>()), "(Ljava/lang/String;F)V");
    EXPECT_EQ((java::signature<bool, int>()), "(I)Z");
    EXPECT_EQ((java::signature<void, int, std::string, std::string, int>()),
              "(ILjava/lang/String;Ljava/lang/String;I)V");
}

TEST_F(JavaBridgeTest, CallsPassArgumentsAndAnswerTypedResults)
{
    EXPECT_EQ(java::callStatic<std::string>("app/Device", "getUid"), std::optional<std::string>("abc"));
    EXPECT_EQ(java::callStatic<bool>("app/Device", "hasEnoughSpace", 200), std::optional<bool>(true));
    // A void call answers whether the method was found. The literal travels as a std::string,
    // which the recorded arguments below confirm.
    EXPECT_TRUE(java::callStatic<void>("app/Device", "showToast", "hi", 2.5f));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].arguments, (std::vector<JavaBridge::Value>{std::string("hi"), 2.5f}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(JavaBridgeTest, AMissingMethodAnswersNothingAndReportsNothing)
{
    // A missing method is an ordinary outcome: a typed call gives nullopt, a void call gives
    // false, and the log stays empty.
    EXPECT_EQ(java::callStatic<std::string>("app/Device", "getLanguage"), std::nullopt);
    EXPECT_FALSE(java::callStatic<void>("app/Device", "openURL", std::string("http://x")));
    EXPECT_TRUE(logged.empty());
}

TEST_F(JavaBridgeTest, WithoutAJavaSideEveryMethodIsMissing)
{
    JavaBridge::set(nullptr);
    EXPECT_EQ(java::callStatic<bool>("app/Device", "hasEnoughSpace", 1), std::nullopt);
    EXPECT_TRUE(calls.empty());
}
