// A wire from a trigger to what it switches.
{"name": "Wire", "components": [{"type": "ItemPropsScript", "@type": 116, "placeType": 5}, {"type": "WireScript"}]}
