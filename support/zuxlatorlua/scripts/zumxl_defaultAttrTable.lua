-- The attribute table of last resort: it names no attribute, so every attribute id is shown
-- as a hexadecimal number.
local zumxl_defaultAttrTable = {}

zumxl_defaultAttrTable.encoding = "utf-8"

function zumxl_defaultAttrTable.getAttribute(id)
  return nil
end

return zumxl_defaultAttrTable
