// Calls into the app's Java side: static methods found by class path, method name and type signature.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// One interface for every call into Java. The host offers a stand-in of the app's Java side; on the phone a JNI
/// implementation (`createJniJavaBridge`) reaches the real classes. Calls run on the calling thread.
class JavaBridge {
public:
    /// Argument and result types that the signatures use: "I", "F", "Z" and "Ljava/lang/String;".
    using Value = std::variant<std::monostate, int, float, bool, std::string>;

    /// The engine's own Java helper class (device model, OS version).
    static constexpr std::string_view kEngineHelperClass = "org/ravenmoor/engine/EngineHelper";

    virtual ~JavaBridge() = default;

    /// Runs the static method `method` of `classPath` with the JNI signature `signature`. Nothing when the class or
    /// the method cannot be found, and then no Java code runs; a void method answers an empty value.
    virtual std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                            const std::string& signature, const std::vector<Value>& arguments) = 0;

    /// Runs the instance method `method` (JNI signature `signature`) on the object that the static method `accessor`
    /// of `classPath` answers: a singleton of the Java side, such as the web-view bridge. The accessor takes nothing
    /// and answers an object of `classPath`. Nothing when the class, the accessor or the method cannot be found, or
    /// when the accessor answers null.
    virtual std::optional<Value> callOnSingleton(const std::string& classPath, const std::string& accessor,
                                                 const std::string& method, const std::string& signature,
                                                 const std::vector<Value>& arguments);

    /// The installed bridge; until one is set, a bridge that finds no method.
    static JavaBridge& get();
    /// Installs a bridge; null restores the one that finds nothing.
    static void set(std::unique_ptr<JavaBridge> bridge);
};

namespace java {

template <class T>
constexpr std::string_view typeCode()
{
    if constexpr (std::is_same_v<T, void>)
        return "V";
    else if constexpr (std::is_same_v<T, bool>)
        return "Z";
    else if constexpr (std::is_same_v<T, int>)
        return "I";
    else if constexpr (std::is_same_v<T, float>)
        return "F";
    else {
        static_assert(std::is_same_v<T, std::string>, "Java calls take int, float, bool and string");
        return "Ljava/lang/String;";
    }
}

/// "(" + one code per argument + ")" + the result code.
template <class Result, class... Args>
std::string signature()
{
    std::string text = "(";
    (text.append(typeCode<Args>()), ...);
    text += ")";
    text.append(typeCode<Result>());
    return text;
}

template <class T>
using Plain = std::conditional_t<std::is_convertible_v<T, std::string_view> && !std::is_arithmetic_v<std::decay_t<T>>,
                                 std::string, std::decay_t<T>>;

/// Calls a static method whose signature follows from the C++ types (`Result` void, bool, int, float or std::string).
/// Answers nothing when the method cannot be found (the JNI bridge names it in the log); for a void method, whether
/// it was found.
template <class Result, class... Args>
auto callStatic(const std::string& classPath, const std::string& method, Args&&... args)
{
    const std::string sig = signature<Result, Plain<Args>...>();
    std::vector<JavaBridge::Value> values;
    (values.emplace_back(Plain<Args>(std::forward<Args>(args))), ...);
    std::optional<JavaBridge::Value> answer = JavaBridge::get().callStatic(classPath, method, sig, values);
    if constexpr (std::is_same_v<Result, void>) {
        return answer.has_value();
    } else {
        std::optional<Result> typed;
        if (answer) {
            if (const Result* value = std::get_if<Result>(&*answer))
                typed = *value;
            else
                typed = Result{};
        }
        return typed;
    }
}

/// Calls an instance method of a Java singleton (see `JavaBridge::callOnSingleton`), typed as `callStatic`.
template <class Result, class... Args>
auto callOnSingleton(const std::string& classPath, const std::string& accessor, const std::string& method,
                     Args&&... args)
{
    const std::string sig = signature<Result, Plain<Args>...>();
    std::vector<JavaBridge::Value> values;
    (values.emplace_back(Plain<Args>(std::forward<Args>(args))), ...);
    std::optional<JavaBridge::Value> answer =
        JavaBridge::get().callOnSingleton(classPath, accessor, method, sig, values);
    if constexpr (std::is_same_v<Result, void>) {
        return answer.has_value();
    } else {
        std::optional<Result> typed;
        if (answer) {
            if (const Result* value = std::get_if<Result>(&*answer))
                typed = *value;
            else
                typed = Result{};
        }
        return typed;
    }
}

} // namespace java

} // namespace engine
