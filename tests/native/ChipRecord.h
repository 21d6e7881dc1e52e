#pragma once
// Reading the emulated chip's request record in tests.

#include "device/FilterDriverChannel.h"
#include "device/SdkEntryPoints.h"
#include "emulator/Chip.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace chip_record {

inline std::vector<emulator::RecordedRequest> OfKind(emulator::Chip& chip, emulator::RequestKind kind)
{
    std::vector<emulator::RecordedRequest> matching;
    for (const auto& request : chip.Requests()) {
        if (request.kind == kind)
            matching.push_back(request);
    }
    return matching;
}

// The kept bytes of a request (all of them for reports up to the record's capacity).
inline std::vector<std::uint8_t> Bytes(const emulator::RecordedRequest& request)
{
    const auto kept = std::min<std::size_t>(request.dataLength, emulator::kRecordedDataCapacity);
    return {request.data, request.data + kept};
}

// The first five bytes of every report of `kind`: the part of the register channel that carries meaning.
inline std::vector<std::vector<std::uint8_t>> ReportHeads(emulator::Chip& chip, emulator::RequestKind kind)
{
    std::vector<std::vector<std::uint8_t>> heads;
    for (const auto& request : OfKind(chip, kind)) {
        const auto bytes = Bytes(request);
        heads.emplace_back(bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 5)));
    }
    return heads;
}

inline std::vector<std::int32_t> Args(const emulator::RecordedRequest& request)
{
    return {request.args, request.args + request.argCount};
}

namespace detail {

inline std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

inline std::string DriverCodeName(std::uint32_t code)
{
    using namespace device::driver_codes;
    switch (code) {
    case kStatus: return "status";
    case kControl: return "control";
    case kEffectSelection: return "effect-selection";
    case kEffectSwitch: return "effect-switch";
    default: return Hex(code);
    }
}

// One request as a line a reader can check against the order the panel is meant to follow: SDK calls by
// name with their arguments (the first data byte stands for blocks passed by address), filter driver
// requests by name with their first input byte, HID register reports as select/write/read of a register.
inline std::string StoryLine(const emulator::RecordedRequest& request, std::uint16_t& selected, bool gpioRead)
{
    const std::vector<std::uint8_t> bytes = Bytes(request);
    const auto byte = [&bytes](std::size_t at) { return at < bytes.size() ? bytes[at] : std::uint8_t{0}; };
    std::string line;
    switch (request.kind) {
    case emulator::RequestKind::SdkCall: {
        const std::string_view name = request.entryPoint < sdk::kEntryPointCount
                                          ? sdk::kEntryPointNames[request.entryPoint]
                                          : std::string_view("?");
        line = std::string(name.substr(name.find('_') + 1));
        if (request.entryPoint == static_cast<std::uint8_t>(sdk::EntryPoint::DLLQZ_AudioCommand))
            return line + " group " + std::to_string(byte(0)) + " sub " + std::to_string(byte(1)) + " value " +
                   std::to_string(byte(2));
        std::string args;
        for (const std::int32_t arg : Args(request))
            args += (args.empty() ? "" : ",") + std::to_string(arg);
        if (!args.empty())
            line += "(" + args + ")";
        if (request.dataLength > 0)
            line += " [" + std::to_string(request.dataLength) + "] " + Hex(byte(0));
        return line;
    }
    case emulator::RequestKind::HidOpen: return "hid-open";
    case emulator::RequestKind::DriverOpen: return "driver-open";
    case emulator::RequestKind::DriverControl:
        return "driver " + DriverCodeName(static_cast<std::uint32_t>(request.args[0])) + " " + Hex(byte(0));
    case emulator::RequestKind::HidInputReport:
        if (gpioRead)
            return "gpio-lines 0x" + Hex(static_cast<unsigned>(byte(2) | (byte(3) << 8)));
        return "read 0x" + Hex(selected) + " = 0x" + Hex(byte(2));
    case emulator::RequestKind::HidOutputReport:
        if (std::all_of(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(5, std::ssize(bytes)),
                        [](std::uint8_t b) { return b == 0; }))
            return "end-of-transfer";
        if (byte(4) == 0x10) {
            selected = static_cast<std::uint16_t>(byte(2) | (byte(3) << 8));
            return "select 0x" + Hex(selected);
        }
        if (byte(4) == 0x20)
            return "write 0x" + Hex(selected) + " = 0x" + Hex(byte(2));
        if (byte(4) == 0x30)
            return "gpio-read";
        if ((byte(4) & 0xFC) == 0x3C)
            return "gpio-write 0x" + Hex(static_cast<unsigned>(byte(2) | ((byte(4) & 0x03) << 8)));
        return "hid-report " + Hex(byte(1)) + " " + Hex(byte(2)) + " " + Hex(byte(3)) + " " + Hex(byte(4));
    case emulator::RequestKind::ButtonReport: return "button-report";
    }
    return line;
}

} // namespace detail

// The whole record as lines, a select followed by its write or read folded into one line; a failed
// request ends in " failed", an SDK call's result other than 0 in " -> result".
inline std::vector<std::string> Story(emulator::Chip& chip)
{
    std::vector<std::string> lines;
    std::uint16_t selected = 0;
    for (const auto& request : chip.Requests()) {
        const bool gpioRead = !lines.empty() && lines.back() == "gpio-read";
        std::string line = detail::StoryLine(request, selected, gpioRead);
        if (request.kind == emulator::RequestKind::SdkCall) {
            if (request.result != 0)
                line += " -> " + std::to_string(request.result);
        } else if (!request.succeeded) {
            line += " failed";
        }
        const bool access = line.starts_with("write ") || line.starts_with("read ");
        if (access && !lines.empty() && lines.back() == "select 0x" + detail::Hex(selected))
            lines.back() = std::move(line);
        else if (gpioRead && line.starts_with("gpio-lines"))
            lines.back() = std::move(line);
        else
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace chip_record
