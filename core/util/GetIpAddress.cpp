/*
 * Walks the system's interface list and returns the first matching IPv4 address as text, or an
 * empty string on failure.
 */
#include "core/util/GetIpAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>

namespace core {

std::string GetIpAddress::deviceIPAdress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        std::fprintf(stderr, "ioctl error\n");
        return "";
    }
    std::string found;
    for (ifaddrs* it = list; it && found.empty(); it = it->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        char buf[INET_ADDRSTRLEN] = {};
        auto* sin = reinterpret_cast<sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) found = buf;
    }
    // The list is heap memory owned by this call; leaving the loop early must still end here.
    freeifaddrs(list);
    return found;
}

}  // namespace core
