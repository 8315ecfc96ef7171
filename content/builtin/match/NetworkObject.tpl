// The in-room hub: every client creates one for itself when a match starts.
{"name": "NetworkObject", "components": [{"type": "NetView"}, {"type": "NetworkObjectScript"}]}
