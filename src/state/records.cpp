#include "state/records.h"

namespace record_json {

const char* kindName(const nlohmann::json& j) { return sb::jsonKindName(j); }

}  // namespace record_json
