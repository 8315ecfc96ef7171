// The garment "Helmet": a helmet on the head.
{"name": "HelmetDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["Helmet"], "transformToBind": [0]}]}
