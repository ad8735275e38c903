/*
 * Keeps track of the application delegate alive now and answers launch options by key, with the
 * caller's fallback for a key that was not set.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
} // namespace

Application::Application()
{
    g_application = this;
}

Application::~Application()
{
    // A delegate that a newer one has replaced must not clear the newer one's pointer.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::getInstance()
{
    return g_application;
}

std::string Application::getLaunchOption(std::string_view key, std::string_view fallback) const
{
    auto it = m_launchOptions.find(key);
    return it == m_launchOptions.end() ? std::string(fallback) : it->second;
}

void Application::setLaunchOption(std::string key, std::string value)
{
    m_launchOptions.insert_or_assign(std::move(key), std::move(value));
}

__attribute__((weak)) Application* createApplication()
{
    return nullptr;
}

} // namespace engine
