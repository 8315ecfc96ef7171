// The browser edition in headless Chromium, against a sandbox server on loopback: the page loads,
// the game signs in as a guest and reaches the main menu, and a reload keeps the account and
// fetches no package again.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync } from "node:fs";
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

function launchBrowser(profile) {
  const options = {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--no-first-run", "--disable-sync", "--disable-quic"],
  };
  return chromium.launchPersistentContext(profile, options);
}

const mainMenu = () => window.Module && Module._vexa_has_scene &&
  Module.ccall("vexa_has_scene", "number", ["string"], ["MainMenu"]) === 1;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), `vexa-browser-${process.pid}-`));
  mkdirSync(shots, { recursive: true });
  ({ child: server, url: serverUrl } = await startServer(join(scratch, "server")));
});

after(() => {
  if (server) server.kill("SIGTERM");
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
    // Everything fetched before the main menu showed, as it travelled (compressed).
    const total = downloaded.reduce((sum, d) => sum + d.size, 0);
    console.log(`downloaded before the main menu: ${(total / 1e6).toFixed(2)} MB in ${downloaded.length} answers`);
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

// Each of the other three networks' pages: the adapter reads its launch settings, the profile
// where the network has one, and the login goes on to the main menu as that network's player.
for (const sn of ["vk", "ok", "fb"]) {
  test(`signs in through the ${sn} adapter and reaches the main menu`, { timeout: 600000 }, async () => {
    const context = await launchBrowser(join(scratch, "profile-" + sn));
    try {
      const errors = [];
      const failedRequests = [];
      context.on("requestfailed", (r) => failedRequests.push(r.url()));
      const page = await context.newPage();
      page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      page.on("pageerror", (e) => errors.push(String(e)));
      await page.goto(serverUrl + "?sn=" + sn);
      await waitFor(page, `the main menu on ${sn}`, mainMenu, 300);
      const user = await page.evaluate((n) => localStorage.getItem("vexa-sandbox-user-" + n), sn);
      assert.match(user || "", /^[0-9]+$/, "the sandbox made this network's test player");
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, `main-menu-${sn}.png`) });
      assert.deepEqual(unreachableOnly(failedRequests, errors), [], "no error in the page");
    } finally {
      await context.close();
    }
  });
}
