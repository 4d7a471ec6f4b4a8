/*
 * Builds and throws zuerr::Exception for the device API. raiseMessage sets the code with its
 * constant site, adds the device API's translator block and appends each item to it in order.
 * raiseBare throws with only the code and site.
 */
#include "zuGroupAUtilities/RaiseMessage.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace zuGroupAUtilities {

void raiseMessage(std::int32_t code, const zuerr::ErrorConstantSite& site,
                  std::initializer_list<MessageItem> items) {
  zuerr::Exception error;
  // Items are added only when setting the code succeeds; otherwise the exception is still thrown
  // with whatever status was set, and it carries no items.
  if (error.status.setCodeWithConstant(code, site)) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &error.status);
    // Each jsonz_add call returns the position after what it wrote, and the next item is written
    // from there, which keeps the items in list order.
    char* at = cursor.cursor;
    for (const MessageItem& item : items) {
      switch (item.kind()) {
        case MessageItem::Kind::kText:
          at = jsonz_addString(at, nullptr, item.text().c_str(), &cursor.grower);
          break;
        case MessageItem::Kind::kDouble:
          at = jsonz_addDouble(at, nullptr, item.doubleValue(), &cursor.grower);
          break;
        case MessageItem::Kind::kInt:
          at = jsonz_addInt(at, nullptr, item.intValue(), &cursor.grower);
          break;
        case MessageItem::Kind::kUInt:
          at = jsonz_addUInt(at, nullptr, item.uintValue(), &cursor.grower);
          break;
      }
    }
  }
  // The throw sits outside the if, so both branches end in a throw.
  throw error;
}

void raiseBare(std::int32_t code, const zuerr::ErrorConstantSite& site) {
  zuerr::Exception error;
  error.status.setCodeWithConstant(code, site);
  throw error;
}

}  // namespace zuGroupAUtilities
