#pragma once

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace orvanta::fuzz {

// The readers are grouped in families (the backend's boards, the upstream
// documents, a game's documents, the backend's pages, the stored files, the
// widget host's message, texts, images). Each fuzz run feeds one family;
// the corpus replay feeds every input to all of them. A reader that breaks
// one of the rules its callers rely on aborts the program.
QStringList familyNames();
// False when no family has that name.
bool readFamily(const char *name, const std::uint8_t *data, std::size_t size);
void readEverything(const std::uint8_t *data, std::size_t size);

} // namespace orvanta::fuzz
