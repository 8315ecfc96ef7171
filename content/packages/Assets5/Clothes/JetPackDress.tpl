// The garment "Jet pack": a jet pack on the back.
{"name": "JetPackDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["JetPack"], "transformToBind": [7]}]}
