#pragma once
// Why a picture was refused, for messages that name a damaged resource.
#include <string>

// Why the last LoadPixmap or DecodePicture of this thread returned nothing.
const std::string& LastPictureError();
