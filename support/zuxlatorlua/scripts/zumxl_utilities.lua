-- Language names of the translator scripts: the three-letter forms and the names of the
-- error-description directories.
local zumxl_utilities = {}

local shortToLong = {
  eng = "English",
  jpn = "Japanese",
  chs = "ChineseS",
  fra = "French",
  deu = "German",
  kor = "Korean",
  -- No directory has this name, so a search in it finds nothing.
  zzz = "Zzzzzzz",
}

local longToShort = {
  English = "eng",
  Japanese = "jpn",
  ChineseS = "chs",
  French = "fra",
  German = "deu",
  Korean = "kor",
}

function zumxl_utilities.convertLangShortToLong(short)
  return shortToLong[short]
end

function zumxl_utilities.convertLangLongToShort(long)
  return longToShort[long]
end

return zumxl_utilities
