// Starts the system's headless Chromium (Debian's package; nothing is downloaded) through
// playwright-core, with a fresh profile, and the site's server on 127.0.0.1; runs the native
// programs the page is compared with.
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../serve.mjs';

export const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

export async function openBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'playground-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--headless',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
    viewport: { width: 1400, height: 900 },
  });
  const server = await serve(0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    context,
    url,
    async close() {
      await context.close();
      await new Promise((r) => server.close(r));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A pelvo program of 200,000 assignments, which runs and prints long enough to be stopped.
export function longPelvoProgram() {
  let source = 'begin\n';
  for (let i = 0; i < 200000; i++) source += `  $v${i % 300} = ${i};\n`;
  return `${source}end\n`;
}

// Opens the page and waits until it has loaded its examples.
export async function openPage(browser, fragment = '') {
  const page = await browser.context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(browser.url + fragment);
  await page.waitForSelector('body[data-ready="yes"]');
  return page;
}

// Runs what is in the page as a user would: program choice, the program, standard input, Run.
// Returns the exact output bytes and status the page got.
export async function runInPage(page, { choice, source, stdin = '' }) {
  await page.selectOption('#choice', choice);
  const runs = await page.evaluate(() => window.playground.runs);
  await page.evaluate((text) => {
    window.playground.editor.text = text;
  }, source);
  await page.fill('#stdin', stdin);
  await page.click('#run');
  await page.waitForFunction((n) => window.playground.runs > n, runs, { timeout: 120000 });
  return page.evaluate(() => {
    const r = window.playground.lastRun;
    let bin = '';
    for (let i = 0; i < r.bytes.length; i += 0x8000)
      bin += String.fromCharCode(...r.bytes.subarray(i, i + 0x8000));
    return {
      ...r,
      bytes: undefined,
      base64: btoa(bin),
      status: r.status,
      statusText: document.getElementById('status').textContent,
    };
  });
}

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const nativeDir = process.env.NATIVE_DIR ?? join(root, 'build', 'release');
const NATIVE = {
  velt: join(nativeDir, 'checker', 'velt'),
  tamburk: join(nativeDir, 'interp', 'tamburk'),
  pelvo: join(nativeDir, 'interp', 'pelvo'),
};

// The native program on the same program text and input, in a fresh working directory.
export function native({ choice, source, stdin = '' }) {
  const dir = mkdtempSync(join(tmpdir(), 'playground-native-'));
  try {
    let program = choice;
    let args = [];
    if (choice.startsWith('velt')) {
      program = 'velt';
      writeFileSync(join(dir, 'program.velt'), source);
      args = choice === 'velt --debug' ? ['--debug', 'program.velt'] : ['program.velt'];
    } else {
      writeFileSync(join(dir, 'komando1'), source);
    }
    const r = spawnSync(NATIVE[program], args, { cwd: dir, input: stdin, maxBuffer: 1 << 30 });
    return { bytes: r.stdout, status: r.status };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
