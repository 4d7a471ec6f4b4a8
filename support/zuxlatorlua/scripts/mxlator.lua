-- The translator script: the static description of a status code and the dynamic
-- description of an elaboration's ordered items, in the caller's language.
--
-- Settings (zuxlatorlua_settings, from the registration): "driverName" (the prefix of the
-- attribute-name tables and the driver's subdirectory of "MIErrorsDir"), "zuSharedErrorsDir"
-- (the standard errors directory) and "MIErrorsDir" (the drivers' errors directories).
local zumxl_utilities = require "zumxl_utilities"
local zuxlatorluautils = require "zuxlatorluautils"
local cjson = require "cjson"

local mxlator = {}

-- Indexed by the language index + 1.
mxlator.ThreeLetterLngStrings = { "eng", "fra", "deu", "jpn", "kor", "chs" }
-- Indexed by the development environment + 1.
mxlator.Ades = { "none", "wiro", "kaltro", "vandrel" }

-- zuapalerr_unsupportedFormat
local kUnsupportedFormat = -52029

-- Usages whose value is an attribute id.
local attributeIdUsages = {
  kUsageTypeAttributeId = true,
  kUsageTypeAttributeIdentifier = true,
  kUsageTypeAffectedAttribute = true,
  kUsageTypeConflictingAttr = true,
  kUsageTypeConflictingProperty = true,
  kUsageTypeUnspecifiedProperty = true,
}

local function tryRequire(name)
  local ok, module = pcall(require, name)
  if ok and type(module) == "table" then
    return module
  end
  return nil
end

local function checkEncoding(tbl)
  if tbl.encoding ~= "utf-8" then
    error("Unsupported encoding")
  end
end

-- A protected call of a description search; nil when it fails or finds nothing.
local function trySearch(search, ...)
  local ok, description = pcall(search, ...)
  if ok then
    return description
  end
  return nil
end

function mxlator.getStaticDesc(code, lang, ade)
  local separator = string.sub(package.config, 1, 1)
  local lang3 = mxlator.ThreeLetterLngStrings[lang + 1] or "zzz"
  local langDir = zumxl_utilities.convertLangShortToLong(lang3)
  local settings = zuxlatorlua_settings or {}
  local errorsDir = nil
  if settings["zuSharedErrorsDir"] ~= nil then
    errorsDir = zuxlatorluautils.expandPath(zuxlatorlua_name, settings["zuSharedErrorsDir"])
  end

  code = zumxl_unmapErrorCode(code)

  local description = nil

  -- Descriptions carried as Lua tables.
  local errorTable = tryRequire("errors_" .. lang3)
  if errorTable == nil and lang3 ~= "eng" then
    errorTable = tryRequire("errors_eng")
  end
  if errorTable ~= nil then
    checkEncoding(errorTable)
    description = errorTable.getString(code)
  end

  -- The driver's own descriptions.
  if description == nil and settings["MIErrorsDir"] ~= nil and settings["driverName"] ~= nil then
    local driverDir = zuxlatorluautils.expandPath(zuxlatorlua_name, settings["MIErrorsDir"])
        .. separator .. settings["driverName"] .. separator
    description = trySearch(zuxlatorluautils.findErrorDescriptionFromDir, driverDir .. langDir, code)
    if description ~= nil then
      description = zuxlatorluautils.mbsToUtf8(lang, description)
    elseif langDir ~= "English" then
      description = trySearch(zuxlatorluautils.findErrorDescriptionFromDir, driverDir .. "English", code)
      if description ~= nil then
        description = zuxlatorluautils.mbsToUtf8(0, description)
      end
    end
  end

  -- The standard descriptions.
  if description == nil and errorsDir ~= nil then
    description = trySearch(zuxlatorluautils.findErrorDescriptionFromErrorsDir, errorsDir, code, lang)
    if description ~= nil then
      description = zuxlatorluautils.mbsToUtf8(lang, description)
    else
      description = trySearch(zuxlatorluautils.findErrorDescriptionFromErrorsDir, errorsDir, code, 0)
      if description ~= nil then
        description = zuxlatorluautils.mbsToUtf8(0, description)
      end
    end
  end

  if description == nil then
    description = "Error description not found"
  end
  return description
end

-- The text of a scalar value: numbers as Lua writes them ("%.14g"), booleans as "true" and
-- "false", JSON null as "null".
local function toText(value)
  if value == cjson.null then
    return "null"
  end
  if type(value) == "table" then
    return cjson.encode(value)
  end
  return tostring(value)
end

-- The text of a value, or for an array the list of its elements' texts.
local function mapValue(value, convert)
  if value == nil then
    return nil
  end
  if type(value) ~= "table" then
    return convert(value)
  end
  local texts = {}
  for i, element in ipairs(value) do
    texts[i] = convert(element)
  end
  if #texts == 0 then
    -- cjson writes an empty list as an object, which is not a value of the document.
    return ""
  end
  return texts
end

function mxlator.getDynamicDesc(errjson, lang, ade, format)
  if format ~= "json1" then
    return kUnsupportedFormat
  end
  local elaboration = cjson.decode(errjson)
  if type(elaboration) ~= "table" then
    elaboration = {}
  end

  -- A language without a table is English.
  local lang3 = mxlator.ThreeLetterLngStrings[lang + 1] or "zzz"
  local adeName = mxlator.Ades[ade + 1]
  if adeName == nil then
    error("Unsupported development environment " .. tostring(ade))
  end
  local settings = zuxlatorlua_settings or {}
  local internalError = ""

  -- Attribute names: environment-specific tables first, English when the language has none.
  local candidates = {}
  local driverName = settings["driverName"]
  if driverName ~= nil then
    if ade ~= 0 then
      candidates[#candidates + 1] = driverName .. "_attributes_" .. lang3 .. "_" .. adeName
      if lang3 ~= "eng" then
        candidates[#candidates + 1] = driverName .. "_attributes_eng_" .. adeName
      end
    end
    candidates[#candidates + 1] = driverName .. "_attributes_" .. lang3
    if lang3 ~= "eng" then
      candidates[#candidates + 1] = driverName .. "_attributes_eng"
    end
  end
  candidates[#candidates + 1] = "zumxl_defaultAttrTable"
  local attributes = nil
  for _, name in ipairs(candidates) do
    attributes = tryRequire(name)
    if attributes ~= nil then
      break
    end
  end
  if attributes == nil then
    internalError = internalError .. "Cannot load " .. candidates[#candidates] .. "\n"
  end

  local terms = tryRequire("commonTerms_" .. lang3)
  if terms == nil and lang3 ~= "eng" then
    terms = tryRequire("commonTerms_eng")
  end

  local function term(key)
    if terms == nil then
      return key
    end
    checkEncoding(terms)
    local text = terms.getString(key)
    if text == nil then
      return key
    end
    return text
  end

  -- The row of an attribute id; ids that are not 32-bit numbers have none.
  local function attribute(id)
    if type(id) ~= "number" or id < 0 or id > 4294967295 or id ~= math.floor(id) then
      return nil
    end
    local hex = string.format("%08X", id)
    local row = nil
    if attributes ~= nil then
      checkEncoding(attributes)
      row = attributes.getAttribute(hex)
    end
    if row == nil then
      row = { shortName = "0x" .. hex, enums = {} }
    end
    return row
  end

  local function attributeName(value)
    local row = attribute(value)
    if row ~= nil and row.shortName ~= nil then
      return row.shortName
    end
    return toText(value)
  end

  local items = {}
  local info = elaboration["translator_info"]
  local ordered = type(info) == "table" and info["ordered_data"] or nil
  if type(ordered) == "table" then
    for _, item in ipairs(ordered) do
      if type(item) == "table" then
        local kind = item["type"]
        if kind == "usage" then
          local out = { type = "usage", key = term(item["usage"]) }
          local valueType = item["value_type"]
          if type(valueType) ~= "table" then
            if attributeIdUsages[item["usage"]] then
              out.value = mapValue(item["value"], attributeName)
            else
              out.value = mapValue(item["value"], toText)
            end
          elseif valueType["type"] == "enum" then
            local row = attribute(valueType["id"])
            local enums = row ~= nil and row.enums or {}
            out.value = mapValue(item["value"], function(value)
              local text = toText(value)
              return enums[text] or text
            end)
          end
          items[#items + 1] = out
        elseif kind == "elaboration" then
          items[#items + 1] = { type = "elaboration", value = term(item["usage"]) }
        elseif kind == "header" then
          items[#items + 1] = { type = "header", value = term(item["usage"]) }
        elseif kind == "empty" then
          items[#items + 1] = { type = "empty" }
        end
        -- Other items ("comment") are notes for developers.
      end
    end
  end

  local debugItems = {}
  local function addDebug(key, value)
    debugItems[#debugItems + 1] = { type = "usage", key = key, value = toText(value) }
  end
  if elaboration["component"] ~= nil then
    addDebug("Component", elaboration["component"])
  end
  if elaboration["file"] ~= nil then
    addDebug("File", elaboration["file"])
  end
  if elaboration["line"] ~= nil then
    addDebug("Line", elaboration["line"])
  end
  if internalError ~= "" then
    addDebug("internal_error_string", internalError)
  end
  elaboration["translator_info"] = nil
  elaboration["component"] = nil
  elaboration["file"] = nil
  elaboration["line"] = nil
  addDebug("rest_of_input_json", cjson.encode(elaboration))

  return cjson.encode({ dynamic = items, debug = debugItems })
end

return mxlator
