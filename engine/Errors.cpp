#include "Errors.h"

namespace engine {

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value") {}

EInvalidOp::EInvalidOp() : std::runtime_error("Invalid floating point operation") {}

}  // namespace engine
