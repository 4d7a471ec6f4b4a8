// The driver object's attribute wrappers, found by attribute id.
#ifndef WAVEXCOMMON_ATTRIBUTES_APIATTRIBUTEMAP_H
#define WAVEXCOMMON_ATTRIBUTES_APIATTRIBUTEMAP_H

namespace wavexcommon {

class iAPIAttributeTypeless;
class APIAttributeMap;

}  // namespace wavexcommon

#endif
