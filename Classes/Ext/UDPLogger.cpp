/*
 * Creates the one shared instance on first use and stores the receiver's address, holding the port
 * between 0 and INT_MAX.
 */
#include "Ext/UDPLogger.h"

#include "engine/base/String.h"

#include <algorithm>
#include <climits>

UDPLogger* UDPLogger::shared()
{
    static UDPLogger* instance = new UDPLogger();
    return instance;
}

void UDPLogger::setUDPIPANDPORT(const std::string& host, const std::string& port)
{
    m_host = host;
    m_hostCopy = host;
    const long long value = engine::String::toLong(port);
    m_port = value < 0 ? 0 : static_cast<int>(std::min<long long>(value, INT_MAX));
}
