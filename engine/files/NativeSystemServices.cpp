/*
 * Supplies the platform flag, sleep, local time and random identifiers through one process-wide
 * object. Callers reach it as the SystemServices interface, so they don't depend on the concrete
 * class. The object holds no data, and each call asks the system afresh.
 */
#include "engine/files/NativeSystemServices.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>
#include <thread>
#include <unistd.h>

namespace engine {

SystemServices& SystemServices::Native() {
    // Built on the first call; C++ makes that initialization happen once even when threads race.
    static NativeSystemServices native;
    return native;
}

bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool NativeSystemServices::IsWindows() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

void NativeSystemServices::Sleep(int milliseconds) {
    // Zero and negative times return at once.
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocalDateTime NativeSystemServices::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}

std::string NativeSystemServices::NewIdentifier() {
    uint8_t bytes[16];
    // getentropy, not getrandom: the browser's C library has only the first.
    if (::getentropy(bytes, sizeof(bytes)) != 0) {
        // No kernel source (very old systems): fall back to the library's.
        std::random_device device;
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(device());
    }
    // Keeps the low four bits: 0xff becomes 0x4f, so the thirteenth digit is always 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Keeps the low six bits, so the seventeenth digit is 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* kHex = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (uint8_t b : bytes) {
        // High half first: 0x4f gives "4f".
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0x0f]);
    }
    return id;
}

}  // namespace engine
