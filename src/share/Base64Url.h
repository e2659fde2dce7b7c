// base64url without padding: the alphabet of a stage code, safe in links, chats and file names.
#pragma once

#include <string>
#include <vector>

std::string Base64UrlEncode(const std::vector<unsigned char>& bytes);
// False for any character outside the alphabet or a length no encoder writes (nothing is decoded then).
bool Base64UrlDecode(const std::string& text, std::vector<unsigned char>& bytes);
// Whether every character is of the alphabet.
bool IsBase64UrlText(const std::string& text);
