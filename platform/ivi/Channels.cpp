// Channel table and the other repeated-capability tables; instance names of attributes.
#include <algorithm>
#include <cstring>

#include "Session.h"

namespace ivistandin {

namespace {

// Canonical spelling of the channel table's name. addIdentifiers files the channel table under
// this spelling whatever case the caller used, and Ivi_GetAttributeRepCapName hands out a pointer
// to it.
const char kChannel[] = "Channel";

// Returns a pointer to the table's own stored identifier that matches name without regard to case,
// or null for no match. A null table is accepted and gives null, so callers can pass findRepCap's
// result straight in.
const std::string* findIdentifier(const RepCap* table, std::string_view name) {
  if (table == nullptr) return nullptr;
  for (const std::string& identifier : table->identifiers)
    if (equalNoCase(identifier, name)) return &identifier;
  return nullptr;
}

// An empty allowedInstances list means no restriction, so every instance passes. Otherwise the key
// must equal an entry exactly, case included. restrict stores the table's own spelling, so keys
// taken from the table match it.
bool isAllowed(const Attribute& attribute, std::string_view key) {
  return attribute.allowedInstances.empty() ||
         std::find(attribute.allowedInstances.begin(), attribute.allowedInstances.end(), key) !=
             attribute.allowedInstances.end();
}

// The comparison ignores case, so "channel" and "CHANNEL" both name the channel table.
bool isChannelTable(std::string_view name) { return equalNoCase(name, kChannel); }

// Adds the identifiers of a list to a table (made when missing); empty or repeated names refuse
// the whole list.
ViStatus addIdentifiers(Session& session, const std::string& repCapName, ViConstString list, bool build) {
  // Every check here and in the loop below runs before anything changes. A refused call therefore
  // leaves the table list and any existing table as they were, and creates no new table.
  if (trim(repCapName).empty())
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "The repeated capability has no name.");
  // Building requires that the table not exist yet; adding requires that it already exists.
  RepCap* table = session.findRepCap(repCapName);
  if (build && table != nullptr)
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "The table of " + repCapName + " is already built.");
  if (!build && table == nullptr)
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "There is no table of " + repCapName + ".");
  std::vector<std::string> names;
  // An empty or all-blank list yields no names and skips splitList. Building with "" then makes an
  // empty table, and adding "" changes nothing except rewriting the channel count.
  if (!trim(textOf(list)).empty()) names = splitList(list);
  // Each name is checked against the table and against the names before it in the same list, both
  // without case. Example: adding "A,b,a" to a table holding "c" refuses the whole list at the
  // third name, which repeats the first.
  for (size_t i = 0; i < names.size(); ++i) {
    bool repeated = findIdentifier(table, names[i]) != nullptr;
    for (size_t j = 0; j < i && !repeated; ++j) repeated = equalNoCase(names[i], names[j]);
    // The all-channels name is refused as an identifier because resolveInstances reads it as every
    // instance of the table.
    if (names[i].empty() || repeated || equalNoCase(names[i], IVI_ALL_CHANNELS_NAME))
      return fail(session, IVI_ERROR_INVALID_PARAMETER,
                  "The list \"" + textOf(list) + "\" is not a list of names.");
  }
  if (table == nullptr) {
    session.repCaps.push_back(RepCap{isChannelTable(repCapName) ? std::string(kChannel) : repCapName, {}});
    table = &session.repCaps.back();
  }
  for (std::string& name : names) table->identifiers.push_back(std::move(name));
  // Only the channel table's size is mirrored into IVI_ATTR_CHANNEL_COUNT; other tables leave that
  // attribute alone.
  if (isChannelTable(table->name))
    session.store(IVI_ATTR_CHANNEL_COUNT, static_cast<ViInt32>(table->identifiers.size()));
  return VI_SUCCESS;
}

ViStatus coerceIn(Session& session, const std::string& repCapName, ViConstString name,
                  ViConstString* coerced) {
  RepCap* table = session.findRepCap(repCapName);
  // A missing channel table is not a parameter error here. It falls through to findIdentifier with
  // a null table and reports IVI_ERROR_UNKNOWN_CHANNEL_NAME, as an empty table would.
  if (table == nullptr && !isChannelTable(repCapName))
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "There is no table of " + repCapName + ".");
  // The name is trimmed before matching, so " ch1 " finds "CH1".
  const std::string* found = findIdentifier(table, trim(textOf(name)));
  if (found == nullptr) {
    if (coerced != nullptr) *coerced = nullptr;
    return fail(session, IVI_ERROR_UNKNOWN_CHANNEL_NAME,
                "\"" + textOf(name) + "\" is not a name of " + repCapName + ".");
  }
  // The output points at the table's stored identifier, so it carries the table's spelling.
  // indexIn relies on it being that exact pointer.
  if (coerced != nullptr) *coerced = found->c_str();
  return VI_SUCCESS;
}

// Returns the 1-based position of a name in a table.
ViStatus indexIn(Session& session, const std::string& repCapName, ViConstString name, ViInt32* index) {
  if (index == nullptr) return fail(session, IVI_ERROR_INVALID_PARAMETER, "The index output is null.");
  ViConstString coerced = nullptr;
  ViStatus status = coerceIn(session, repCapName, name, &coerced);
  if (status < 0) return status;
  // coerceIn succeeds only on a match, and a null table never matches, so table is not null here.
  const RepCap* table = session.findRepCap(repCapName);
  // The position is found by comparing addresses with the pointer coerceIn returned, not by
  // comparing text. Example: with identifiers "CH1","CH2", the name "ch2" coerces to the second
  // string and index becomes 2.
  for (size_t i = 0; i < table->identifiers.size(); ++i)
    if (table->identifiers[i].c_str() == coerced) *index = static_cast<ViInt32>(i + 1);
  return VI_SUCCESS;
}

// Gives the table's identifier at a 1-based position.
ViStatus nthIn(Session& session, const std::string& repCapName, ViInt32 index, ViConstString* name) {
  if (name == nullptr) return fail(session, IVI_ERROR_INVALID_PARAMETER, "The name output is null.");
  *name = nullptr;
  const RepCap* table = session.findRepCap(repCapName);
  if (table == nullptr && !isChannelTable(repCapName))
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "There is no table of " + repCapName + ".");
  // Index 0 or a negative index is refused; 1 is the first identifier.
  if (index < 1) return fail(session, IVI_ERROR_INVALID_PARAMETER, "Indexes count from 1.");
  // An index past the end, or any index on an unbuilt channel table, still returns VI_SUCCESS with
  // *name left null. Example: with three identifiers, index 4 gives null.
  if (table != nullptr && static_cast<size_t>(index) <= table->identifiers.size())
    *name = table->identifiers[static_cast<size_t>(index - 1)].c_str();
  return VI_SUCCESS;
}

// Replaces the attribute's allowed instances with the listed names, each coerced to the table's
// spelling. If any name is unknown, the call fails and the previous list stays in force.
ViStatus restrict(ViSession vi, ViAttr attributeId, ViConstString list) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute = session->find(attributeId);
  if (!attribute)
    return fail(*session, IVI_ERROR_INVALID_ATTRIBUTE, "Attribute " + std::to_string(attributeId));
  // The table comes from the attribute, not from the call; an attribute without a table cannot be
  // restricted.
  const std::string repCapName(attribute->repCapName());
  if (repCapName.empty())
    return fail(*session, IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED, "The attribute is not repeated.");
  std::vector<std::string> allowed;
  for (const std::string& name : splitList(textOf(list))) {
    ViConstString coerced = nullptr;
    ViStatus status = coerceIn(*session, repCapName, name.c_str(), &coerced);
    if (status < 0) return status;
    // Storing the coerced spelling is what lets isAllowed compare with exact case.
    allowed.emplace_back(coerced);
  }
  attribute->allowedInstances = std::move(allowed);
  return VI_SUCCESS;
}

// Checks that a name is usable for the attribute without reading or writing its value.
ViStatus validateFor(ViSession vi, ViConstString name, ViAttr attributeId) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute = session->find(attributeId);
  if (!attribute)
    return fail(*session, IVI_ERROR_INVALID_ATTRIBUTE, "Attribute " + std::to_string(attributeId));
  std::vector<std::string> keys;
  // allowAll is true, so the all-channels name always passes here, even when it covers no
  // instances. The resolved keys are discarded.
  return resolveInstances(*session, *attribute, name, true, keys);
}

}  // namespace


namespace {

// Resolves a name that is not the one resolved last (and records it), or refuses it.
[[gnu::noinline]] ViStatus resolveAgain(Session& session, const Attribute& attribute, ViConstString channel,
                                        const std::string*& found) {
  // For an attribute without a table, only a blank name is accepted, and the shared
  // kNotRepeatedKey marker is returned.
  const std::string_view repCapName = attribute.repCapName();
  const std::string_view name = trimmed(channel != nullptr ? std::string_view(channel) : std::string_view());
  if (repCapName.empty()) {
    if (!name.empty())
      return fail(session, IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED,
                  "Attribute " + std::to_string(attribute.id) + " takes no channel name, not \"" +
                      std::string(name) + "\".");
    found = &kNotRepeatedKey;
    return VI_SUCCESS;
  }
  // A blank name stands for the only identifier when the table holds exactly one. With no table,
  // an empty table or several identifiers, a name is required.
  if (name.empty()) {
    const RepCap* table = session.findRepCap(repCapName);
    if (table == nullptr || table->identifiers.size() != 1)
      return fail(session, IVI_ERROR_CHANNEL_NAME_REQUIRED,
                  "Attribute " + std::to_string(attribute.id) + " needs a name of " + std::string(repCapName) +
                      ".");
    // This default is not recorded in lastResolved, so each later blank name goes through the same
    // check again.
    found = &table->identifiers.front();
    return VI_SUCCESS;
  }
  // Matching ignores case and the blanks trimmed above.
  found = findIdentifier(session.findRepCap(repCapName), name);
  if (found == nullptr)
    return fail(session, IVI_ERROR_UNKNOWN_CHANNEL_NAME,
                "\"" + std::string(name) + "\" is not a name of " + std::string(repCapName) + ".");
  // Only an explicit name that was found is cached. The cache holds the untrimmed text as given,
  // the table name and the pointer to the identifier, for resolveNamedInstance to reuse.
  Session::ResolvedName& last = session.lastResolved;
  last.table.assign(repCapName);
  last.text.assign(channel);
  last.identifier = found;
  return VI_SUCCESS;
}

// Reports an instance that resolved but is excluded by the attribute's restriction.
[[gnu::cold, gnu::noinline]] ViStatus notValidFor(Session& session, const Attribute& attribute,
                                                  const std::string& identifier) {
  return fail(session, IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL,
              "Attribute " + std::to_string(attribute.id) + " is not valid for \"" + identifier + "\".");
}

}  // namespace

// Fast path: when the text equals, byte for byte, the last explicit name resolved for the same
// table, the cached identifier is reused without a table search. Text that differs only in case or
// blanks misses the cache and is resolved again.
ViStatus resolveNamedInstance(Session& session, const Attribute& attribute, ViConstString channel,
                              const std::string*& key) {
  const std::string_view repCapName = attribute.repCapName();
  // A blank name never uses the cache, since it must take the single-identifier default or fail.
  const bool blank = channel == nullptr || channel[0] == '\0';
  const Session::ResolvedName& last = session.lastResolved;
  const std::string* found = nullptr;
  if (!blank && last.identifier != nullptr && std::strcmp(last.text.c_str(), channel) == 0 &&
      last.table == repCapName) {
    found = last.identifier;
  } else {
    const ViStatus status = resolveAgain(session, attribute, channel, found);
    // On failure, key gets whatever resolveAgain left in found, which may be null. For a
    // non-repeated attribute the marker is returned as is, and no restriction check applies.
    if (status < 0 || found == &kNotRepeatedKey) {
      key = found;
      return status;
    }
  }
  // Cached and freshly resolved identifiers are both checked against the restriction, so a
  // restriction set after caching still takes effect.
  if (!isAllowed(attribute, *found)) return notValidFor(session, attribute, *found);
  key = found;
  return VI_SUCCESS;
}

// Fills keys with every instance an access should touch.
ViStatus resolveInstances(Session& session, const Attribute& attribute, ViConstString channel, bool allowAll,
                          std::vector<std::string>& keys) {
  // Cleared first, so keys is left empty on failure.
  keys.clear();
  const std::string_view name = trimmed(channel != nullptr ? std::string_view(channel) : std::string_view());
  // The all-channels name is recognised only when allowAll is set, after trimming and without
  // case. Otherwise it goes on to single-name resolution like any other text.
  if (allowAll && equalNoCase(name, IVI_ALL_CHANNELS_NAME)) {
    if (attribute.repCapName().empty()) {
      // A non-repeated attribute gets one empty key.
      keys.emplace_back();
    } else if (const RepCap* table = session.findRepCap(attribute.repCapName())) {
      for (const std::string& identifier : table->identifiers)
        if (isAllowed(attribute, identifier)) keys.push_back(identifier);
    }
    return VI_SUCCESS;
  }
  const std::string* key = nullptr;
  const ViStatus status = resolveInstance(session, attribute, channel, key);
  if (status >= 0) keys.push_back(*key);
  return status;
}

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// The last two parameters are ignored. The list becomes the channel table, which must not exist
// yet.
ViStatus Ivi_BuildChannelTable(ViSession vi, ViConstString defaultChannelList, ViBoolean, ViAddr) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return addIdentifiers(*session, kChannel, defaultChannelList, true);
}

ViStatus Ivi_AddToChannelTable(ViSession vi, ViConstString channelsToAdd) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return addIdentifiers(*session, kChannel, channelsToAdd, false);
}

// The table name is passed on as given. A blank name is refused by addIdentifiers, and "Channel"
// in any case reaches the channel table.
ViStatus Ivi_BuildRepCapTable(ViSession vi, ViConstString repCapName, ViConstString identifiers) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return addIdentifiers(*session, textOf(repCapName), identifiers, true);
}

ViStatus Ivi_AddToRepCapTable(ViSession vi, ViConstString repCapName, ViConstString identifiers) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return addIdentifiers(*session, textOf(repCapName), identifiers, false);
}

ViStatus Ivi_CoerceChannelName(ViSession vi, ViConstString channelName, ViConstString* coercedChannelName) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return coerceIn(*session, kChannel, channelName, coercedChannelName);
}

ViStatus Ivi_CoerceRepCapName(ViSession vi, ViConstString repCapName, ViConstString identifier,
                              ViConstString* coercedIdentifier) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return coerceIn(*session, textOf(repCapName), identifier, coercedIdentifier);
}

// Resolves through the channel table like Ivi_CoerceChannelName, so the output is the stored
// spelling of the matched channel; unlike it, this refuses a null output pointer.
ViStatus Ivi_GetUserChannelName(ViSession vi, ViConstString coercedChannelName,
                                ViConstString* userChannelName) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (userChannelName == nullptr)
    return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The name output is null.");
  return coerceIn(*session, kChannel, coercedChannelName, userChannelName);
}

ViStatus Ivi_GetChannelIndex(ViSession vi, ViConstString channelName, ViInt32* index) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return indexIn(*session, kChannel, channelName, index);
}

ViStatus Ivi_GetRepCapIndex(ViSession vi, ViConstString repCapName, ViConstString identifier,
                            ViInt32* index) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return indexIn(*session, textOf(repCapName), identifier, index);
}

ViStatus Ivi_GetNthChannelString(ViSession vi, ViInt32 index, ViConstString* channelName) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return nthIn(*session, kChannel, index, channelName);
}

ViStatus Ivi_GetNthRepCapName(ViSession vi, ViConstString repCapName, ViInt32 index,
                              ViConstString* identifier) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return nthIn(*session, textOf(repCapName), index, identifier);
}

ViStatus Ivi_GetAttributeRepCapName(ViSession vi, ViAttr attributeId, ViConstString* repCapName) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (repCapName == nullptr) return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The name output is null.");
  const Attribute* attribute = session->peek(attributeId);
  if (!attribute)
    return fail(*session, IVI_ERROR_INVALID_ATTRIBUTE, "Attribute " + std::to_string(attributeId));
  // An explicit table name takes precedence. Otherwise the multi-channel flag means the channel
  // table, and anything else gives null for a non-repeated attribute.
  if (!attribute->repCap.empty())
    *repCapName = attribute->repCap.c_str();
  else
    *repCapName = (attribute->flags & IVI_VAL_MULTI_CHANNEL) != 0 ? kChannel : nullptr;
  return VI_SUCCESS;
}

// Both restrict entry points share one body.
ViStatus Ivi_RestrictAttrToChannels(ViSession vi, ViAttr attributeId, ViConstString channels) {
  return restrict(vi, attributeId, channels);
}

ViStatus Ivi_RestrictAttrToInstances(ViSession vi, ViAttr attributeId, ViConstString instances) {
  return restrict(vi, attributeId, instances);
}

// Both validate entry points share one body; the table used comes from the attribute.
ViStatus Ivi_ValidateAttrForChannel(ViSession vi, ViConstString channelName, ViAttr attributeId) {
  return validateFor(vi, channelName, attributeId);
}

ViStatus Ivi_ValidateAttrForRepCapName(ViSession vi, ViConstString identifier, ViAttr attributeId) {
  return validateFor(vi, identifier, attributeId);
}

}  // extern "C"
