#pragma once

// The vendor's contact details, printed in the OBJ header and the report header.
inline constexpr char vendorWebAddress[] = "http://www.helioran.com";
inline constexpr char vendorMobile[] = "13800000000";
