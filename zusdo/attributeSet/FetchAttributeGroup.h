// The settings of the next fetch. They may be written in every session state and never move
// the session state; the two read-backs resolve the fetch settings before each read.
#ifndef ZUSDO_ATTRIBUTESET_FETCHATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_FETCHATTRIBUTEGROUP_H

#include <cstdint>

#include "zusdo/attributes/AttributeKinds.h"

namespace zusdo {

struct FetchAttributeGroup {
  FetchAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  FetchAttributeGroup(const FetchAttributeGroup&) = delete;
  FetchAttributeGroup& operator=(const FetchAttributeGroup&) = delete;

  AttributeGroupContext context;
  FetchAttribute<FetchRelativeTo> fetchRelativeTo{context, 1150077, kFetchRelativeToPretrigger};
  FetchAttribute<std::int64_t> fetchOffset{context, 1150078, 0};
  FetchAttribute<std::int64_t> fetchRecordNumber{context, 1150079, 0};
  FetchAttribute<std::int64_t> fetchNumberOfRecords{context, 1150080, -1};
  FetchAttribute<std::int64_t> fetchNumberOfSamples{context, 1150500, -1};
  FetchAttribute<FetchDataType> fetchDataType{context, 1150502, kFetchDataTypeInt16};
  FetchVerifyAttribute<std::int64_t> fetchNumberOfWaveforms{context, 1150503, 0};
  FetchAttribute<FetchRecordMode> fetchRecordMode{context, 1150272, kFetchRecordModeNumberOfRecords};
  FetchAttribute<bool> fetchInterleavedData{context, 1150072, false};
  FetchAttribute<bool> fetchInterleavedIqData{context, 1150311, false};
  FetchVerifyAttribute<std::int32_t> actualNumComponents{context, 1100122, 1};
};

}  // namespace zusdo

#endif
