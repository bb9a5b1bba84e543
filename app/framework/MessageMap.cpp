/*
 * Resolves a message to its handler entry by a linear scan in which all three keys must match.
 */
#include "MessageMap.h"

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT nMessage, UINT nCode, UINT nID) {
  for (; map != nullptr; map = map->pBaseMap) {
    for (const MessageMapEntry& entry : map->entries) {
      if (entry.nMessage == nMessage && entry.nCode == nCode && entry.nID == nID) return &entry;
    }
  }
  return nullptr;
}
