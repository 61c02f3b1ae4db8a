// The outcome kinds of a web request, as the game's download routines tell them apart.
#pragma once

enum class WebResult {
  InProgress,           // still running
  Success,              // body received (HTTP status below 400, or a file read)
  ConnectionError,      // the transfer failed: no connection, time-out, body over the limit, refused address
  ProtocolError,        // the server answered with HTTP status 400 or above
  DataProcessingError,  // the body arrived but could not be turned into what was asked (an image)
};
