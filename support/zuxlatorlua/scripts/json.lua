-- The "json" module of the translator's Lua state: encode and decode over the cjson module
-- that the host opens in every state.
local cjson = require "cjson"

local json = {}

-- The value that stands for a JSON null.
json.null = cjson.null

-- The JSON text of a Lua value.
function json.encode(value)
  return cjson.encode(value)
end

-- The Lua value of a JSON text; an error for a text that is not valid JSON.
function json.decode(text)
  return cjson.decode(text)
end

return json
