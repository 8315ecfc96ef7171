// The garment "Rocket jet pack": a jet pack on the back.
{"name": "RocketJetPackDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["RocketJetPack"], "transformToBind": [7]}]}
