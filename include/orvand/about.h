// The one export of the about library, UlvenorAbout.so. Texts are UTF-16 and end with a zero.
#pragma once

#include <cstdint>

/// Shows the about box modally. A negative result is a failure code.
extern "C" [[gnu::visibility("default")]] std::int32_t
ShowAbout(const char16_t* programFile, const char16_t* applicationFolder, std::int32_t siteType,
          std::int32_t dicomLibraryVersion, const char16_t* dicomLibraryFile, std::int32_t dicomInUse,
          const char16_t* serverName, const char16_t* databaseName, std::int32_t reserved,
          const char16_t* styleName);

namespace orvand {

using TShowAbout = decltype(&ShowAbout);

} // namespace orvand
