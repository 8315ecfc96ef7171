// The browser edition in headless Chromium, against a sandbox server on loopback: the page loads,
// the game signs in as a guest and reaches the main menu, and a reload keeps the account and
// fetches no package again.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const nativeBuild = process.env.VEXA_NATIVE_BUILD || join(root, "build");
const webDir = process.env.VEXA_WEB_DIR || join(root, "build-wasm", "web");
const shots = process.env.VEXA_SHOTS_DIR || join(nativeBuild, "browser-shots");

let server;
let serverUrl;
let scratch;

function chromiumPath() {
  if (process.env.VEXA_CHROMIUM) return process.env.VEXA_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

function startServer(dataDir) {
  return new Promise((resolveStart, reject) => {
    const child = spawn(join(nativeBuild, "bin", "vexa-server"),
      ["--sandbox", "--listen", "127.0.0.1:0", "--data-dir", dataDir, "--web-dir", webDir],
      { stdio: ["ignore", "pipe", "pipe"] });
    const timer = setTimeout(() => reject(new Error("the server did not start")), 30000);
    let seen = "";
    child.stdout.on("data", (chunk) => {
      seen += chunk.toString();
      const m = seen.match(/listening on (http:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolveStart({ child, url: m[1] }); }
    });
    child.stderr.on("data", (chunk) => process.stderr.write(chunk));
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error("the server ended with " + code)); });
  });
}

async function waitFor(page, what, predicate, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await page.evaluate(predicate).catch(() => false)) return;
    await page.waitForTimeout(250);
  }
  throw new Error("timed out waiting for " + what);
}

async function openGame(context, errors) {
  const page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(serverUrl);
  return page;
}

// The social networks' own web interfaces, which cannot be reached from here: their calls fail
// and the game goes on without friends.
const networkApis = ["https://www.appsmail.ru/", "https://api.vk.com/", "https://api.ok.ru/",
                     "https://graph.facebook.com/"];
const unreachableOnly = (failed, errors) => {
  const unreachable = failed.every((u) => networkApis.some((api) => u.startsWith(api)));
  return errors.filter((e) => !(unreachable && /ERR_NAME_NOT_RESOLVED/.test(e)));
};


async function launchBrowser(profile, extra = {}) {
  const options = {
    ...extra,
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--no-first-run", "--disable-sync", "--disable-quic"],
  };
  const context = await chromium.launchPersistentContext(profile, options);
  return context;
}

// A new player trains first. These tests are about what follows, so once the training yard is
// there its end is called, as its last zone calls it; the game then goes on to the main menu.
const mainMenu = () => {
  if (!window.Module || !Module._vexa_has_scene) return false;
  const has = (scene) => Module.ccall("vexa_has_scene", "number", ["string"], [scene]) === 1;
  if (has("tutorial") && !window.trainingEnded) {
    const answer = JSON.parse(Module.ccall("vexa_drive", "string", ["string"], ["send Tutorial onCompleted"]));
    if (answer.ok) window.trainingEnded = true;
  }
  return has("MainMenu");
};

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), `vexa-browser-${process.pid}-`));
  mkdirSync(shots, { recursive: true });
  ({ child: server, url: serverUrl } = await startServer(join(scratch, "server")));
});

/// Stops a child and waits until it has gone: asked first, then killed outright, so that neither
/// an ignored signal nor a slow shutdown keeps the test run alive.
async function stop(child, ask, seconds) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((r) => child.once("exit", r));
  ask();
  const timer = setTimeout(() => child.kill("SIGKILL"), seconds * 1000);
  await gone;
  clearTimeout(timer);
}

after(async () => {
  if (server) await stop(server, () => server.kill("SIGTERM"), 30);
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

test("signs in as a guest, reaches the main menu, and a reload keeps it all", { timeout: 600000 }, async () => {
  const context = await launchBrowser(join(scratch, "profile"));
  try {
    const errors = [];
    const downloaded = [];
    const failedRequests = [];
    context.on("requestfailed", (r) => failedRequests.push(r.url()));
    // What crossed the network: a body revalidated from the browser's cache has no bytes here.
    context.on("requestfinished", async (q) => {
      const sizes = await q.sizes().catch(() => ({ responseBodySize: 0 }));
      const response = await q.response();
      downloaded.push({ url: q.url(), size: sizes.responseBodySize, status: response ? response.status() : 0,
                        method: q.method() });
    });
    let page = await openGame(context, errors);
    await waitFor(page, "the main menu", mainMenu, 300);
    await page.waitForTimeout(2000);
    await page.screenshot({ path: join(shots, "main-menu.png") });
    // Everything fetched before the main menu showed, as it travelled (compressed). A new player
    // also fetched the training yard's level, which he played first; the menu's own budget is
    // what came besides it.
    const training = downloaded.filter((d) => /\/tutorial\.vxp$/.test(d.url)).reduce((sum, d) => sum + d.size, 0);
    const total = downloaded.reduce((sum, d) => sum + d.size, 0) - training;
    console.log(`downloaded before the main menu: ${(total / 1e6).toFixed(2)} MB in ${downloaded.length} answers, ` +
                `and ${(training / 1e6).toFixed(2)} MB for the training yard`);
    assert.ok(training > 0, "a new player plays the training yard first");
    assert.ok(total <= 8e6, `no more than 8 MB before the main menu, got ${total}`);

    // Saved data is written to the database every two seconds; wait for one write.
    await page.waitForTimeout(8000);
    const account = await page.evaluate(() => localStorage.length >= 0 && FS.readdir("/vexa/data"));
    assert.ok(account.length > 2, "the saved data folder has the profile");
    downloaded.length = 0;
    await page.reload();
    await waitFor(page, "the main menu after a reload", mainMenu, 300);
    // The game probes the server with a HEAD of a package; only a GET downloads one.
    const packagesAgain = downloaded.filter((d) => d.method === "GET" && /\/assets\/.*\.vxp$/.test(d.url) &&
      d.size > 0);
    assert.deepEqual(packagesAgain.map((d) => d.url), [], "no package is downloaded again");
    await page.screenshot({ path: join(shots, "main-menu-reloaded.png") });
    assert.deepEqual(unreachableOnly(failedRequests, errors), [], "no error in the page");
  } finally {
    await context.close();
  }
});

// A phone's browser: the screen says it is a touch screen before its first touch, so the training
// yard starts with the touch controls, teaches them, and asks for no click to take the mouse.
test("on a touch screen the training yard starts with the touch controls", { timeout: 600000 }, async () => {
  const context = await launchBrowser(join(scratch, "profile-touch"), { hasTouch: true });
  try {
    const errors = [];
    const failedRequests = [];
    context.on("requestfailed", (r) => failedRequests.push(r.url()));
    const page = await openGame(context, errors);
    const web = driveIn(page);
    await waitFor(page, "the training yard", () => window.Module && Module._vexa_has_scene &&
      Module.ccall("vexa_has_scene", "number", ["string"], ["tutorial"]) === 1, 300);
    await until(page, "the touch controls", async () => (await web("tree UI/HUD/Touch")).ok, 60);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(shots, "training-touch.png") });
    assert.equal(await page.evaluate(() => document.getElementById("pointer-hint").hidden), true,
      "no click hint on a touch screen");
    assert.deepEqual(unreachableOnly(failedRequests, errors), [], "no error in the page");
  } finally {
    await context.close();
  }
});

/// One command of the game's driver inside the page; its answer as an object.
const driveIn = (page) => (line) =>
  page.evaluate((l) => JSON.parse(Module.ccall("vexa_drive", "string", ["string"], [l])), line);

/// Polls a check made from here (it may drive the game) until it holds.
async function until(page, what, check, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await check().catch(() => false)) return;
    await page.waitForTimeout(250);
  }
  throw new Error("timed out waiting for " + what);
}

const shown = async (web, path) => (await web("tree " + path)).ok;
const textOf = async (web, path) => {
  const answer = await web("tree " + path);
  return answer.ok ? answer.tree[0].text || "" : null;
};
const moneyLabel = "UI/MainMenu/Head/Bar/Money/Value";

/// A new player's first visit to the main menu: the name, when the network gave none, then the
/// first day's bonus, each given by clicks on its dialog as a player would.
async function welcome(page, web, name) {
  const nameField = "UI/MainMenu/dialog_name/Field";
  const daily = "UI/MainMenu/dialog_daily/Take";
  await until(page, "the name or the daily bonus", async () =>
    (await shown(web, nameField)) || (await shown(web, daily)), 120);
  await page.waitForTimeout(500);
  if (await shown(web, nameField)) {
    // A click is taken once the dialog has come in and nothing covers the control.
    const clicked = (path) => until(page, "a click on " + path, async () => (await web("click " + path)).ok, 30);
    await clicked(nameField);
    assert.ok((await web("type " + name)).ok, "typing the name");
    // The field holds what was typed at once, and Apply follows without waiting for a frame, as
    // a quick player's click may; the field's label shows the caret while it has the focus.
    assert.equal(await textOf(web, nameField + "/Text"), name + "|", "the field holds the name");
    await clicked("UI/MainMenu/dialog_name/Apply");
    await until(page, "the name taken", async () => !(await shown(web, "UI/MainMenu/dialog_name")), 60)
      .catch(async (e) => {
        await page.screenshot({ path: join(shots, `name-stuck-${name}.png`) });
        throw new Error(`${e.message}: the dialog holds ${JSON.stringify(await web("tree UI/MainMenu/dialog_name"))}`);
      });
  }
  await until(page, "the daily bonus", () => shown(web, daily), 30).catch(() => {});
  if (await shown(web, daily)) {
    await page.waitForTimeout(500);
    await web("click " + daily);
    await until(page, "the daily bonus taken", async () => !(await shown(web, "UI/MainMenu/dialog_daily")), 60);
  }
}

/// Opens the bank by its button, buys the first row through the page's payment box and waits
/// for the coins. The money shown afterwards is the game server's answer to the money query,
/// so it is what the server keeps.
async function buyCoins(page, web) {
  // The bonus just taken reaches the label a moment later; the money is read once it is still.
  let money = null;
  await until(page, "the money to settle", async () => {
    const now = Number(await textOf(web, moneyLabel));
    const still = now > 0 && now === money;
    money = now;
    if (!still) await page.waitForTimeout(1000);
    return still;
  }, 60);
  const bank = "UI/MainMenu/bank_menu";
  await until(page, "the bank button", async () => (await web("click UI/MainMenu/Head/Bar/Money/Add")).ok, 60);
  await until(page, "the bank", () => shown(web, bank + "/List/Row0/Buy"), 60);
  await page.waitForTimeout(500);
  const promised = Number(await textOf(web, bank + "/List/Row0/Amount"));
  assert.ok(promised > 0, "the first row promises coins");
  assert.ok((await web("click " + bank + "/List/Row0/Buy")).ok, "the row's buy button");
  await page.waitForSelector("#sandbox-box:not([hidden])", { timeout: 60000 });
  await page.screenshot({ path: join(shots, `payment-box-${page.vexaNetwork}.png`) });
  await page.click("#sandbox-ok");
  await until(page, "the coins", async () => Number(await textOf(web, moneyLabel)) === money + promised, 60)
    .catch(async (e) => {
      const note = await page.evaluate(() => document.getElementById("sandbox-note").textContent);
      throw new Error(`${e.message}: ${money} + ${promised}, shown ${await textOf(web, moneyLabel)}, page: ${note}`);
    });
  await page.screenshot({ path: join(shots, `bank-paid-${page.vexaNetwork}.png`) });
  return { before: money, promised };
}

// Each network's page: the adapter reads its launch settings, the profile where the network has
// one, and the login goes on to the main menu as that network's player, who then buys coins in
// the bank through the network's payment box.
for (const sn of ["mm", "vk", "ok", "fb"]) {
  test(`signs in through the ${sn} adapter, reaches the main menu and pays in the bank`, { timeout: 600000 }, async () => {
    const context = await launchBrowser(join(scratch, "profile-" + sn));
    try {
      const errors = [];
      const failedRequests = [];
      context.on("requestfailed", (r) => failedRequests.push(r.url()));
      const page = await context.newPage();
      page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      page.on("pageerror", (e) => errors.push(String(e)));
      await page.goto(serverUrl + "?sn=" + sn);
      // The page's own loading texts are in the game's language: English only on Facebook.
      const pageText = await page.evaluate(() => [document.documentElement.lang,
        document.getElementById("loading").textContent]);
      assert.equal(pageText[0], sn === "fb" ? "en" : "ru");
      assert.equal(/Loading/.test(pageText[1]), sn === "fb", `the loading screen says ${pageText[1]}`);
      await waitFor(page, `the main menu on ${sn}`, mainMenu, 300);
      const user = await page.evaluate((n) => localStorage.getItem("vexa-sandbox-user-" + n), sn);
      assert.match(user || "", /^[0-9]+$/, "the sandbox made this network's test player");
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, `main-menu-${sn}.png`) });
      page.vexaNetwork = sn;
      const web = driveIn(page);
      await welcome(page, web, "Payer" + sn.toUpperCase());
      await buyCoins(page, web);
      assert.deepEqual(unreachableOnly(failedRequests, errors), [], "no error in the page");
    } finally {
      await context.close();
    }
  });
}

/// A desktop `vexa-drive` client on the same server: one JSON answer per command line.
class DesktopClient {
  constructor(dataDir, name) {
    mkdirSync(join(dataDir, name), { recursive: true });
    // Through the training already, as after a first start.
    writeFileSync(join(dataDir, name, "preferences.json"), JSON.stringify({ ints: { tutorial: 99 } }));
    this.child = spawn(join(nativeBuild, "bin", "vexa-drive"),
      ["--data-dir", dataDir, "--profile", name, "--server", serverUrl],
      { stdio: ["pipe", "pipe", "pipe"], env: { ...process.env, LANG: "en_US.UTF-8" } });
    this.lines = [];
    this.waiting = null;
    this.errors = "";
    let buffer = "";
    this.child.stdout.on("data", (chunk) => {
      buffer += chunk.toString();
      let at;
      while ((at = buffer.indexOf("\n")) >= 0) {
        this.lines.push(buffer.slice(0, at));
        buffer = buffer.slice(at + 1);
        if (this.waiting) { const w = this.waiting; this.waiting = null; w(); }
      }
    });
    this.child.stderr.on("data", (chunk) => { this.errors += chunk.toString(); });
  }
  async run(line, seconds = 180) {
    this.child.stdin.write(line + "\n");
    const deadline = Date.now() + seconds * 1000;
    while (this.lines.length === 0) {
      if (Date.now() > deadline) throw new Error(`the desktop client did not answer ${line}`);
      await new Promise((r) => { this.waiting = r; setTimeout(r, 1000); });
    }
    return JSON.parse(this.lines.shift());
  }
  async must(line, seconds) {
    const answer = await this.run(line, seconds);
    assert.ok(answer.ok, `${line}: ${JSON.stringify(answer)}`);
    return answer;
  }
  async close() { await stop(this.child, () => this.child.stdin.end("quit\n"), 30); }
}

/// The path of the named player's avatar as a client sees it, asked through `get`.
async function avatarOf(get, name) {
  for (let i = 0; i < 8; i++) {
    const answer = await get(`get Player(Clone)#${i} PlayerScript.playerName`);
    if (!answer.ok) return null;
    if (answer.value === name) return `Player(Clone)#${i}`;
  }
  return null;
}

test("plays one match with a desktop client, and each sees the other move and shoot", { timeout: 900000 }, async () => {
  const context = await launchBrowser(join(scratch, "profile-match"));
  const desk = new DesktopClient(join(scratch, "desk"), "Desk");
  try {
    const errors = [];
    const failedRequests = [];
    context.on("requestfailed", (r) => failedRequests.push(r.url()));
    const page = await context.newPage();
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(serverUrl);
    await waitFor(page, "the main menu", mainMenu, 300);
    const web = (line) => page.evaluate((l) => JSON.parse(Module.ccall("vexa_drive", "string", ["string"], [l])), line);
    const settle = (ms) => page.waitForTimeout(ms);
    // The desktop steps its own frames; the browser runs in real time. Both step together here.
    const stepBoth = async (seconds, done) => {
      const deadline = Date.now() + seconds * 1000;
      while (Date.now() < deadline) {
        await desk.must("step 0.1");
        if (await done()) return true;
      }
      return false;
    };

    await welcome(page, web, "Webber");
    await desk.must("scene MainMenu 180", 240);
    await desk.must("clickable UI/MainMenu/dialog_name/Field 30");
    await desk.must("click UI/MainMenu/dialog_name/Field");
    await desk.must("type Desk");
    await desk.must("clickable UI/MainMenu/dialog_name/Apply 30");
    await desk.must("click UI/MainMenu/dialog_name/Apply");
    // The desktop steps its own frames: the bonus dialog follows the name after a few of them.
    for (let i = 0; i < 60 && !(await desk.run("tree UI/MainMenu/dialog_daily")).ok; i++) await desk.must("step 0.5");
    if ((await desk.run("tree UI/MainMenu/dialog_daily")).ok) {
      await desk.must("clickable UI/MainMenu/dialog_daily/Take 30");
      await desk.must("click UI/MainMenu/dialog_daily/Take");
      for (let i = 0; i < 60 && (await desk.run("tree UI/MainMenu/dialog_daily")).ok; i++) await desk.must("step 0.5");
    }
    if (!(await desk.run("clickable UI/MainMenu/Head/home/Play 30")).ok) {
      await desk.must("shot " + join(shots, "desk-menu-covered.png"));
      assert.fail("the desktop's play button stays covered: " + JSON.stringify(await desk.run("tree UI/MainMenu/dialog_name")));
    }

    // The browser presses quick play first and opens the room; the desktop follows into it.
    const play = await web("click UI/MainMenu/Head/home/Play");
    assert.ok(play.ok, "the browser's play button: " + JSON.stringify(play));
    assert.ok(await stepBoth(180, async () => (await web("click UI/start_teams/Team0/Join")).ok),
      "the browser reached the team choice");
    assert.ok(await stepBoth(60, async () => (await avatarOf(web, "Webber")) !== null), "the browser's avatar");
    await desk.must("click UI/MainMenu/Head/home/Play");
    assert.ok(await stepBoth(180, async () => (await desk.run("click UI/start_teams/Team1/Join")).ok),
      "the desktop reached the team choice");
    const met = await stepBoth(120, async () =>
      (await avatarOf(web, "Desk")) !== null && (await avatarOf((l) => desk.run(l), "Webber")) !== null);
    if (!met) {
      await page.screenshot({ path: join(shots, "match-browser-apart.png") });
      await desk.must("shot " + join(shots, "match-desktop-apart.png"));
      const names = async (get) => {
        const found = [];
        for (let i = 0; i < 8; i++) {
          const a = await get(`get Player(Clone)#${i} PlayerScript.playerName`);
          if (!a.ok) break;
          found.push(a.value);
        }
        return found.join(",");
      };
      assert.fail(`apart: the browser has ${await names(web)}, the desktop ${await names((l) => desk.run(l))}`);
    }
    await page.screenshot({ path: join(shots, "match-browser.png") });

    const where = async (get, name) => {
      const path = await avatarOf(get, name);
      if (!path) return null;
      const answer = await get("where " + path);
      return answer.ok ? answer.position : null;
    };
    const distance = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    const deskGet = (l) => desk.run(l);
    // Neither may die of the other's stray shots before both have fired: each is made tough on
    // its own client, where its health is kept.
    for (const [get, name] of [[deskGet, "Desk"], [web, "Webber"]]) {
      const path = await avatarOf(get, name);
      if (path) await get(`set ${path} PlayerScript.health 100000`);
    }

    // The desktop player walks; the browser sees its avatar move.
    const deskBefore = await where(deskGet, "Desk");
    await desk.must("key w down");
    let turns = 0;
    const deskWalked = await stepBoth(30, async () => {
      if (++turns % 10 === 0) await desk.must("mouse 150 0");
      const now = await where(deskGet, "Desk");
      return now && distance(now, deskBefore) >= 1.5;
    });
    await desk.must("key w up");
    assert.ok(deskWalked, "the desktop player walked");
    assert.ok(await stepBoth(20, async () => {
      const seen = await where(web, "Desk");
      const own = await where(deskGet, "Desk");
      return seen && own && distance(seen, deskBefore) >= 1.0 && distance(seen, own) < 0.7;
    }), "the browser saw the desktop player move");

    // The browser player walks; the desktop sees it.
    const webBefore = await where(web, "Webber");
    await web("key w down");
    const webWalked = await stepBoth(30, async () => {
      if (++turns % 10 === 0) await web("mouse 150 0");
      const now = await where(web, "Webber");
      return now && distance(now, webBefore) >= 1.5;
    });
    await web("key w up");
    assert.ok(webWalked, "the browser player walked");
    assert.ok(await stepBoth(20, async () => {
      const seen = await where(deskGet, "Webber");
      const own = await where(web, "Webber");
      return seen && own && distance(seen, webBefore) >= 1.0 && distance(seen, own) < 0.7;
    }), "the desktop saw the browser player move");

    // Each fires; the other sees the shot's tracer.
    const shotsSeen = async (get, name) => {
      const path = await avatarOf(get, name);
      const answer = path ? await get(`get ${path} PlayerScript.lastFullShotTime`) : { ok: false };
      return answer.ok ? answer.value : -1;
    };
    const deskSawBefore = await shotsSeen(deskGet, "Webber");
    // A player's first click on the game takes the pointer; only then does the mouse fire.
    // Until then the page asks for that click, and the hint goes once the game has the pointer.
    await page.waitForSelector("#pointer-hint:not([hidden])", { timeout: 60000 });
    assert.equal(await page.textContent("#pointer-hint"), "Щёлкните, чтобы играть");
    await page.screenshot({ path: join(shots, "match-browser-pointer-hint.png") });
    await page.mouse.click(640, 360);
    assert.ok(await stepBoth(10, async () => page.evaluate(() => document.pointerLockElement !== null)),
      "the click took the pointer");
    await page.waitForSelector("#pointer-hint", { state: "hidden", timeout: 60000 });
    await page.mouse.down();
    await stepBoth(0.5, async () => false);
    const pointer = await web("pointer");
    await stepBoth(1.0, async () => false);
    await page.mouse.up();
    const deskSaw = await stepBoth(20, async () => (await shotsSeen(deskGet, "Webber")) > deskSawBefore);
    if (!deskSaw) {
      const own = await avatarOf(web, "Webber");
      const weapon = await web(`get ${own} PlayerScript.currentWeapon`);
      const tree = JSON.stringify(await web(`tree ${own}`)).replace(/"components":\[[^\]]*\]/g, "").slice(0, 3000);
      const errs = JSON.stringify(await web("errors"));
      const ownShot = JSON.stringify(await web(`get ${own} PlayerScript.lastFullShotTime`));
      const locked = await page.evaluate(() => document.pointerLockElement !== null);
      assert.fail(`the desktop did not see the browser player shoot: pointer ${JSON.stringify(pointer)} own shot ${ownShot} locked ${locked} weapon ${JSON.stringify(weapon)} errors ${errs} tree ${tree}`);
    }
    const webSawBefore = await shotsSeen(web, "Desk");
    await desk.must("key mouse0 down");
    await desk.must("step 1.5");
    await desk.must("key mouse0 up");
    if (!await stepBoth(20, async () => (await shotsSeen(web, "Desk")) > webSawBefore)) {
      const own = await avatarOf(deskGet, "Desk");
      const facts = {};
      for (const field of ["lastFullShotTime", "health", "currentWeapon"])
        facts[field] = (await deskGet(`get ${own} PlayerScript.${field}`)).value;
      assert.fail(`the browser did not see the desktop player shoot: desktop's own ${JSON.stringify(facts)}, ` +
        `seen before ${webSawBefore}, errors ${JSON.stringify(await deskGet("errors"))}`);
    }
    await page.screenshot({ path: join(shots, "match-browser-after.png") });
    await desk.must("shot " + join(shots, "match-desktop.png"));
    assert.deepEqual(unreachableOnly(failedRequests, errors), [], "no error in the page");
  } finally {
    await desk.close();
    await context.close();
  }
});
