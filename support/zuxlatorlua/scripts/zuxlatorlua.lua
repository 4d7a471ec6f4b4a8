-- Setup script of the Lua translator host: defines the globals through which the host calls
-- the translator script.
local json = require "json"
require "stdint"
local zuxlatorluautils = require "zuxlatorluautils"

zuxlatorlua_name = nil
zuxlatorlua_xlator = nil
zuxlatorlua_settings = {}

-- Message handler of the host's calls: the message and where it came from.
function zuxlatorlua_errHandler(message)
  return tostring(message) .. "\n" .. debug.traceback()
end

-- name: the translator's registration name; registrationInfo: its registration JSON, with
-- "zuxlatorlua_xlator" (the module of the translator script), optionally
-- "zuxlatorlua_settings" (a table handed to that script) and "zuxlatorlua_path"
-- (directories, separated by semicolons, in which further scripts are searched).
function zuxlatorlua_setupEnv(name, registrationInfo)
  local registration = json.decode(registrationInfo)
  zuxlatorlua_name = name

  local path = registration["zuxlatorlua_path"]
  if path == nil then
    package.path = ""
  else
    local entries = {}
    for directory in string.gmatch(path, "[^;]+") do
      local expanded = string.gsub(zuxlatorluautils.expandPath(name, directory), "\\", "/")
      if string.sub(expanded, -1) ~= "/" then
        expanded = expanded .. "/"
      end
      entries[#entries + 1] = expanded .. "?.lua"
    end
    package.path = table.concat(entries, ";")
  end
  -- Compiled modules are never loaded from disk.
  package.cpath = ""

  zuxlatorlua_xlator = require(registration["zuxlatorlua_xlator"])
  if registration["zuxlatorlua_settings"] ~= nil then
    zuxlatorlua_settings = registration["zuxlatorlua_settings"]
  end
end

return {}
